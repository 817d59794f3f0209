// The name and permission bits of a list --add makes, taken from the board's other lists.
#include "editor/batch/new_list.h"

#include <cstdint>

#include "platform/dos/dos.h"
#include "platform/lists/lists.h"

namespace {

// Whether the area's files are named in capitals: some name has a letter,
// and no name a small one.
bool NamesInCapitals(const AreaList& list) {
  bool letters = false;
  for (const FileEntry& e : list.Entries) {
    if (e.FromLine) continue;
    for (const char c : OnDiskName(e)) {
      if (c >= 'a' && c <= 'z') return false;
      letters = letters || (c >= 'A' && c <= 'Z');
    }
  }
  return letters;
}

}  // namespace

NewListForm NewListFormOf(const Board& board, const AreaList& list) {
  for (int s = 1; s <= board.AreaTable.Count; ++s) {
    const AreaSlot& other = board.AreaTable.Slot[s];
    if (dos::SameFile(other.ListDir, list.ListDir)) continue;
    NewListForm form;
    uint32_t mode = 0;
    if (lists::ListLooks(ListPathOf(other.ListDir), form.Name, mode) != dos::kOk) continue;
    form.Mode = static_cast<int>(mode);
    return form;
  }
  return {NamesInCapitals(list) ? "FILES.BBS" : "files.bbs", -1};
}
