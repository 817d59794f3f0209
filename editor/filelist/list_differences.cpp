#include "editor/filelist/list_differences.h"

#include "editor/filelist/continuation.h"
#include "editor/filelist/list_line.h"
#include "platform/dos/dos.h"

namespace {

// A file found that is the list of this area or of another: only a file
// named as lists are named can be one. It is, when an area keeps its list in
// this directory (directories are compared, which needs no look through
// the files), or when it is a link to an area's list.
bool IsAreaList(const AreaList& list, const FileEntry& e, const AreaTableRecord& areas) {
  const Text<255> listName = ListPathOf("");
  if (!SameIgnoringCase(e.Name, listName)) return false;
  if (dos::SameFile(list.FileDir, list.ListDir)) return true;
  for (int a = 1; a <= areas.Count; ++a)
    if (dos::SameFile(list.FileDir, areas.Slot[a].ListDir)) return true;
  const Text<255> path = JoinPath(list.FileDir, e.Name);
  if (!dos::IsLink(path)) return false;
  if (dos::SameFile(path, ListPathOf(list.ListDir))) return true;
  for (int a = 1; a <= areas.Count; ++a)
    if (dos::SameFile(path, ListPathOf(areas.Slot[a].ListDir))) return true;
  return false;
}

}  // namespace

ListDifferences DifferencesOf(const AreaList& list, const AreaTableRecord& areas) {
  ListDifferences d;
  for (int32_t i = 1; i <= list.Count(); ++i) {
    const FileEntry& e = list.At(i);
    if (!e.FromLine) {
      if (!IsAreaList(list, e, areas)) d.Unlisted.push_back(i);
    } else if (e.Missing && !e.Name.Empty() && IsFileLine(e)) {
      d.Missing.push_back(i);
    }
  }
  return d;
}
