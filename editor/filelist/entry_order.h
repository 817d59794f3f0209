#pragma once
// An order of a list's entries: position k (from 1) takes the entry that
// stood at Order[k - 1]. Sorting and the block move work out an order first
// and then apply it, so that what they did can be kept in 4 bytes an entry.
#include <cstdint>
#include <vector>

#include "editor/filelist/file_list.h"

using EntryOrder = std::vector<int32_t>;

// Every entry where it stands: 1, 2, ..., count.
EntryOrder UnchangedOrder(int32_t count);

// Puts the entries in `order` (a rearrangement of 1..Count()).
void ApplyOrder(AreaList& list, const EntryOrder& order);
