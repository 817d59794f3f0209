#include "editor/filelist/continuation.h"

bool StartsLikeContinuation(const FileEntry& e) {
  return e.FromLine != 0 && (e.Line.empty() || e.Line[0] == ' ' || e.Line[0] == '\t');
}

namespace {
// A file's own line: neither a comment line nor one that starts like a
// continuation line.
bool IsFileLine(const FileEntry& e) { return !IsCommentLine(e) && !StartsLikeContinuation(e); }
}  // namespace

int32_t FileOfEntry(int32_t i) {
  if (!StartsLikeContinuation(EntryAt(i))) return i;
  int32_t j = i - 1;
  while (j >= 1 && StartsLikeContinuation(EntryAt(j))) --j;
  return j >= 1 && IsFileLine(EntryAt(j)) ? j : i;
}

bool IsContinuationLine(int32_t i) { return i >= 1 && i <= EntryCount() && FileOfEntry(i) != i; }

int32_t LastLineWith(int32_t i) {
  if (!IsFileLine(EntryAt(i))) return i;
  int32_t last = i;
  while (last < EntryCount() && StartsLikeContinuation(EntryAt(last + 1))) ++last;
  return last;
}

EntryRange ContinuationLines(int32_t file) { return EntryRange{file + 1, LastLineWith(file)}; }
