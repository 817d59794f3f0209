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
