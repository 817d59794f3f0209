// Collecting where a loaded list and its file directory differ.
#include "editor/filelist/list_differences.h"

#include "editor/filelist/continuation.h"

ListDifferences DifferencesOf(const AreaList& list) {
  ListDifferences d;
  for (int32_t i = 1; i <= list.Count(); ++i) {
    const FileEntry& e = list.At(i);
    if (!e.FromLine) {
      d.Unlisted.push_back(i);
    } else if (e.Missing && !e.Name.Empty() && IsFileLine(e)) {
      d.Missing.push_back(i);
    }
  }
  return d;
}
