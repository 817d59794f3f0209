#pragma once
// Sorting the list: by name (without regard to letter case), by file date
// (the day only) or by description.
#include <cstdint>

#include "editor/filelist/entry_order.h"
#include "editor/filelist/file_list.h"

enum class SortMode : char { Name = 'N', FileDate = 'F', Description = 'D' };

// Sorts entries lo..hi (1-based) by mode; nothing when lo > hi. A stable
// sort: entries with equal keys keep their order. A file's continuation
// lines stay under it: the files are sorted, each with its lines.
void SortRun(AreaList& list, int32_t lo, int32_t hi, SortMode mode);

// Comment lines divide the list into runs; each run is sorted by itself.
void SortByRuns(AreaList& list, SortMode mode);
// The order SortByRuns puts the entries in, the list left as it is.
EntryOrder SortedOrder(const AreaList& list, SortMode mode);
