#include "editor/filelist/sort_runs.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "editor/filelist/continuation.h"

namespace {

// A file's lines: its own line and its continuation lines.
struct FileLines {
  int32_t first, last;
};

// The files in their new order, each with its key copied beside it, so that
// the sort compares keys lying together rather than entries all over the
// list.
template <typename Key>
struct Keyed {
  Key key;
  FileLines lines;
};

template <typename Key, typename KeyOf, typename Less>
void SortByKey(const AreaList& list, const std::vector<FileLines>& files, KeyOf keyOf, Less less,
               EntryOrder::iterator to) {
  std::vector<Keyed<Key>> keyed;
  keyed.reserve(files.size());
  for (const FileLines& f : files) keyed.push_back({keyOf(list.At(f.first)), f});
  // A stable sort: only an entry strictly greater than another goes after it.
  std::stable_sort(keyed.begin(), keyed.end(),
                   [&less](const Keyed<Key>& a, const Keyed<Key>& b) { return less(a.key, b.key); });
  for (const Keyed<Key>& k : keyed)
    for (int32_t j = k.lines.first; j <= k.lines.last; ++j) *to++ = j;
}

// Only the day counts: files of one day keep their order whatever the
// time. Year, month and day compare as unsigned 16-bit numbers, in turn.
uint64_t DayOf(const DateTime& d) {
  return static_cast<uint64_t>(d.Year) << 32 | static_cast<uint64_t>(d.Month) << 16 | d.Day;
}

// Sorts positions lo..hi of `order` (the entries standing there).
void SortRunOrder(const AreaList& list, int32_t lo, int32_t hi, SortMode mode, EntryOrder& order) {
  if (lo > hi) return;
  std::vector<FileLines> files;
  for (int32_t i = lo, last = 0; i <= hi; i = last + 1) {
    last = std::min(LastLineWith(list, i), hi);
    files.push_back({i, last});
  }
  const auto to = order.begin() + (lo - 1);
  const auto textLess = [](const auto& a, const auto& b) { return CompareText(a, b) < 0; };
  switch (mode) {
    case SortMode::FileDate:
      SortByKey<uint64_t>(
          list, files, [](const FileEntry& e) { return DayOf(e.Date); }, std::less<>(), to);
      break;
    case SortMode::Description:
      SortByKey<Text<47>>(
          list, files, [](const FileEntry& e) { return e.Description; }, textLess, to);
      break;
    default:
      // Names compare without regard to letter case.
      SortByKey<Text<12>>(
          list, files, [](const FileEntry& e) { return e.Name; },
          [](const auto& a, const auto& b) { return CompareTextIgnoringCase(a, b) < 0; }, to);
      break;
  }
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
