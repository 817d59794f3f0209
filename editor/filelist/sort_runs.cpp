// Sorting a run of the list, or the whole list, by name, file date or description: a stable
// sort on 8-byte parts of the key, worked out as an order first.
#include "editor/filelist/sort_runs.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "editor/filelist/continuation.h"

namespace {

// A file while its run is sorted: eight bytes of its key, packed so that
// comparing them as one number compares those bytes in turn, and the
// file's own entry. Its continuation lines are found again when the files
// are placed. 12 bytes, and std::stable_sort's buffer holds half as many:
// 18 bytes a file in all.
struct SortItem {
  uint32_t high, low;  // the key's bytes, the first of them highest
  int32_t first;

  uint64_t Key() const { return uint64_t{high} << 32 | low; }
  void SetKey(uint64_t k) {
    high = static_cast<uint32_t>(k >> 32);
    low = static_cast<uint32_t>(k);
  }
};
static_assert(sizeof(SortItem) == 12);

using Items = std::vector<SortItem>::iterator;

bool KeyLess(const SortItem& a, const SortItem& b) { return a.Key() < b.Key(); }

// Sorts the files by the key's bytes from part `part` on: by eight bytes at
// a time, a stable sort each time, so that the files whose bytes agree so
// far go on in the order they got. partOf(entry, part) gives a part.
template <typename PartOf>
void SortByParts(const AreaList& list, Items begin, Items end, int part, int parts, const PartOf& partOf) {
  for (Items it = begin; it != end; ++it) it->SetKey(partOf(list.At(it->first), part));
  // Files that agree in every part keep their order; so do files already
  // in order, with no sort at all.
  if (!std::is_sorted(begin, end, KeyLess)) std::stable_sort(begin, end, KeyLess);
  if (part + 1 == parts) return;
  for (Items from = begin; from != end;) {
    Items to = from + 1;
    while (to != end && to->Key() == from->Key()) ++to;
    if (to - from > 1) SortByParts(list, from, to, part + 1, parts, partOf);
    from = to;
  }
}

// a-z counted as A-Z, as CompareTextIgnoringCase counts them.
uint8_t Folded(char c) {
  const auto b = static_cast<uint8_t>(c);
  return b >= 'a' && b <= 'z' ? static_cast<uint8_t>(b - 32) : b;
}

// A text's key is its N places, its characters and zeros after them, and
// then its length: comparing these N + 1 bytes in turn orders texts as
// CompareText does (with Fold, as CompareTextIgnoringCase does). Where one
// text is the beginning of another, the other goes on with a byte above
// zero, or with zeros only and then the greater length.
template <int N>
constexpr int PartsOfText() {
  return (N + 1 + 7) / 8;
}
template <bool Fold, int N, class T>
uint64_t TextPart(const T& t, int part) {
  const std::string_view text = t.View();
  uint64_t v = 0;
  for (int p = part * 8; p < part * 8 + 8; ++p) {
    uint8_t b = 0;
    if (p < N && static_cast<size_t>(p) < text.size())
      b = Fold ? Folded(text[static_cast<size_t>(p)]) : static_cast<uint8_t>(text[static_cast<size_t>(p)]);
    else if (p == N)
      b = static_cast<uint8_t>(text.size());
    v = v << 8 | b;
  }
  return v;
}

// Only the day counts: files of one day keep their order whatever the
// time. Year, month and day compare as unsigned 16-bit numbers, in turn.
uint64_t DayOf(const DateTime& d) {
  return static_cast<uint64_t>(d.Year) << 32 | static_cast<uint64_t>(d.Month) << 16 | d.Day;
}

// Sorts positions lo..hi of `order` (the entries standing there).
void SortRunOrder(const AreaList& list, int32_t lo, int32_t hi, SortMode mode, EntryOrder& order) {
  if (lo > hi) return;
  std::vector<SortItem> files;
  files.reserve(static_cast<size_t>(hi - lo + 1));
  bool continued = false;  // some file has continuation lines
  for (int32_t i = lo, last = 0; i <= hi; i = last + 1) {
    last = std::min(LastLineWith(list, i), hi);
    continued = continued || last > i;
    files.push_back({0, 0, i});
  }
  switch (mode) {
    case SortMode::FileDate:
      SortByParts(list, files.begin(), files.end(), 0, 1,
                  [](const FileEntry& e, int) { return DayOf(e.Date); });
      break;
    case SortMode::Description:
      SortByParts(list, files.begin(), files.end(), 0, PartsOfText<47>(),
                  [](const FileEntry& e, int part) { return TextPart<false, 47>(e.Description, part); });
      break;
    default:
      // Names compare without regard to letter case.
      SortByParts(list, files.begin(), files.end(), 0, PartsOfText<kMaxNameLength>(),
                  [](const FileEntry& e, int part) { return TextPart<true, kMaxNameLength>(e.Name, part); });
      break;
  }
  auto to = order.begin() + (lo - 1);
  for (const SortItem& f : files) {
    const int32_t last = continued ? std::min(LastLineWith(list, f.first), hi) : f.first;
    for (int32_t j = f.first; j <= last; ++j) *to++ = j;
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
