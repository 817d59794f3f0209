#pragma once
// A file's continuation lines: the lines after a file's own line that go on
// with its description. A line that starts with a blank or a tab (an empty
// line too) is one when it comes directly after a file's line or after
// another continuation line; before the first file line, or right after a
// comment line, it is an entry of its own. What belongs to a file is worked
// out from the entries each time it is asked, never stored: a list without
// such lines has files of one line each.
#include <cstdint>

#include "editor/filelist/file_list.h"

// Entries First..Last; empty when Last < First.
struct EntryRange {
  int32_t First;
  int32_t Last;
};

// The continuation lines of the file at entry `file`: the entries after it
// up to the next file or comment line. Empty for a file of one line, for a
// comment line and for an entry that is itself a continuation line. The
// range always starts at file + 1.
EntryRange ContinuationLines(const AreaList& list, int32_t file);

// True when entry i is a continuation line of a file.
bool IsContinuationLine(const AreaList& list, int32_t i);

// The file entry i belongs to: i itself unless i is a continuation line.
int32_t FileOfEntry(const AreaList& list, int32_t i);

// The last entry of the lines that travel with entry i when it starts them:
// a file's last continuation line, else i itself.
int32_t LastLineWith(const AreaList& list, int32_t i);

// Whether an entry's own line starts as a continuation line does: it was
// read from (or made as) a line that is empty or starts with a blank or a
// tab. Entries zub makes (files found on disk, new comment lines) never do.
inline bool StartsLikeContinuation(const FileEntry& e) {
  return e.FromLine && (e.Line.empty() || e.Line.layout.startsBlank);
}
// A file's own line: neither a comment line nor one that starts like a
// continuation line.
inline bool IsFileLine(const FileEntry& e) { return !IsCommentLine(e) && !StartsLikeContinuation(e); }
