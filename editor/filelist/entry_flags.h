#pragma once
// The flags the sysop toggles on a file's entry: F2 keep, F3 move, F4 stamp,
// F7 tag. Each acts on the entry given (the screen passes a continuation
// line's file).
#include <cstdint>

#include "editor/filelist/file_list.h"

// Keep on clears the move flag.
void ToggleKeep(FileEntry& e);
// A file moved to another area leaves this list; FILES.BBS itself and
// entries without a file never move: false, nothing changed.
bool ToggleMove(FileEntry& e);
void ToggleStamp(FileEntry& e);
void ToggleTag(FileEntry& e);

// A file the load found on disk unlisted (an entry made in zub that is no
// comment line).
bool IsNewFile(const FileEntry& e);
// A new file whose description the sysop gives (typed, Ctrl-D, Ctrl-G)
// stays in the list: its keep flag is set, unless it is flagged for moving
// (it leaves the list then, described). True when the flag changed.
bool KeepDescribedFile(FileEntry& e);
