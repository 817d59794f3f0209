// Making an unchanged order of a list's entries and applying an order to the list.
#include "editor/filelist/entry_order.h"

#include <cassert>
#include <numeric>
#include <utility>

EntryOrder UnchangedOrder(int32_t count) {
  EntryOrder order(static_cast<size_t>(count));
  std::iota(order.begin(), order.end(), 1);
  return order;
}

// In place, one cycle of the rearrangement after another: one entry is held
// aside at a time, so that a sort of a long list needs no second copy of it.
void ApplyOrder(AreaList& list, const EntryOrder& order) {
  assert(static_cast<int32_t>(order.size()) == list.Count());
  std::vector<bool> placed(order.size());
  for (int32_t start = 1; start <= list.Count(); ++start) {
    if (placed[static_cast<size_t>(start - 1)]) continue;
    FileEntry held = std::move(list.At(start));
    int32_t to = start;
    for (;;) {
      placed[static_cast<size_t>(to - 1)] = true;
      const int32_t from = order[static_cast<size_t>(to - 1)];
      if (from == start) {
        list.At(to) = std::move(held);
        break;
      }
      list.At(to) = std::move(list.At(from));
      to = from;
    }
  }
}
