#include "editor/filelist/sort_runs.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "editor/filelist/continuation.h"

namespace {

// Only the day counts: files of one day keep their order whatever the time.
bool LaterDay(const DateTime& a, const DateTime& b) {
  if (a.Year != b.Year) return a.Year > b.Year;
  if (a.Month != b.Month) return a.Month > b.Month;
  return a.Day > b.Day;
}

bool Greater(const FileEntry& a, const FileEntry& b, SortMode mode) {
  switch (mode) {
    case SortMode::FileDate:
      return LaterDay(a.Date, b.Date);
    case SortMode::Description:
      return CompareText(a.Description, b.Description) > 0;
    default:
      return CompareText(a.Name, b.Name) > 0;
  }
}

// Sorts positions lo..hi of `order` (the entries standing there). Only an
// entry strictly greater than another goes after it.
void SortRunOrder(const AreaList& list, int32_t lo, int32_t hi, SortMode mode, EntryOrder& order) {
  if (lo > hi) return;
  struct Lines {
    int32_t first, last;
  };
  std::vector<Lines> files;
  for (int32_t i = lo, last = 0; i <= hi; i = last + 1) {
    last = std::min(LastLineWith(list, i), hi);
    files.push_back({i, last});
  }
  std::stable_sort(files.begin(), files.end(), [&list, mode](const Lines& a, const Lines& b) {
    return Greater(list.At(b.first), list.At(a.first), mode);
  });
  auto to = order.begin() + (lo - 1);
  for (const Lines& f : files)
    for (int32_t j = f.first; j <= f.last; ++j) *to++ = j;
}

}  // namespace

void SortRun(AreaList& list, int32_t lo, int32_t hi, SortMode mode) {
  EntryOrder order = UnchangedOrder(list.Count());
  SortRunOrder(list, lo, hi, mode, order);
  ApplyOrder(list, order);
}

EntryOrder SortedOrder(const AreaList& list, SortMode mode) {
  const int32_t count = list.Count();
  EntryOrder order = UnchangedOrder(count);
  bool seen = false;
  bool open = false;
  int32_t lo = 1;
  int32_t hi = count;
  for (int32_t i = 1; i <= count; ++i) {
    if (IsCommentLine(list.At(i))) {
      seen = true;
      if (open) {
        hi = i - 1;
        open = false;
        SortRunOrder(list, lo, hi, mode, order);
      }
    } else if (!open) {
      lo = i;
      open = true;
    }
  }
  if (seen && open) SortRunOrder(list, lo, count, mode, order);
  if (!seen) SortRunOrder(list, lo, hi, mode, order);
  return order;
}

void SortByRuns(AreaList& list, SortMode mode) { ApplyOrder(list, SortedOrder(list, mode)); }
