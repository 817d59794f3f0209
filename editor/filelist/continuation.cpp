// Finding a file's continuation lines and the file a continuation line belongs to.
#include "editor/filelist/continuation.h"

int32_t FileOfEntry(const AreaList& list, int32_t i) {
  if (!StartsLikeContinuation(list.At(i))) return i;
  int32_t j = i - 1;
  while (j >= 1 && StartsLikeContinuation(list.At(j))) --j;
  return j >= 1 && IsFileLine(list.At(j)) ? j : i;
}

bool IsContinuationLine(const AreaList& list, int32_t i) {
  return i >= 1 && i <= list.Count() && FileOfEntry(list, i) != i;
}

int32_t LastLineWith(const AreaList& list, int32_t i) {
  if (!IsFileLine(list.At(i))) return i;
  int32_t last = i;
  while (last < list.Count() && StartsLikeContinuation(list.At(last + 1))) ++last;
  return last;
}

EntryRange ContinuationLines(const AreaList& list, int32_t file) {
  return EntryRange{file + 1, LastLineWith(list, file)};
}
