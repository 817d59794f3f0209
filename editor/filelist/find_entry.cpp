#include "editor/filelist/find_entry.h"

#include <array>

#include "editor/filelist/continuation.h"
#include "editor/filelist/list_line.h"

namespace {

// The capitals of the PC character set above 127 and their small letters.
// The accented small letters without a capital (â à ê ...) and the Greek
// letters, there for mathematical signs, stay as they are.
constexpr std::pair<uint8_t, uint8_t> kCapitalsAbove127[] = {
    {0x80, 0x87},  // Ç ç
    {0x9A, 0x81},  // Ü ü
    {0x90, 0x82},  // É é
    {0x8E, 0x84},  // Ä ä
    {0x8F, 0x86},  // Å å
    {0x92, 0x91},  // Æ æ
    {0x99, 0x94},  // Ö ö
    {0xA5, 0xA4},  // Ñ ñ
};

constexpr std::array<uint8_t, 256> kFold = [] {
  std::array<uint8_t, 256> fold{};
  for (int c = 0; c < 256; ++c) fold[static_cast<size_t>(c)] = static_cast<uint8_t>(c);
  for (int c = 'A'; c <= 'Z'; ++c) fold[static_cast<size_t>(c)] = static_cast<uint8_t>(c + 32);
  for (const auto& [capital, small] : kCapitalsAbove127) fold[capital] = small;
  return fold;
}();

uint8_t Fold(char c) { return kFold[static_cast<uint8_t>(c)]; }

// The text looked for, folded once.
struct Needle {
  std::array<char, 256> folded{};
  size_t size = 0;
};

Needle FoldedNeedle(std::string_view part) {
  Needle n;
  n.size = part.size() < n.folded.size() ? part.size() : n.folded.size();
  for (size_t i = 0; i < n.size; ++i) n.folded[i] = static_cast<char>(Fold(part[i]));
  return n;
}

bool Holds(std::string_view text, const Needle& n) {
  if (n.size == 0 || text.size() < n.size) return false;
  const auto first = static_cast<uint8_t>(n.folded[0]);
  for (size_t p = 0, last = text.size() - n.size; p <= last; ++p) {
    if (Fold(text[p]) != first) continue;
    size_t k = 1;
    while (k < n.size && Fold(text[p + k]) == static_cast<uint8_t>(n.folded[k])) ++k;
    if (k == n.size) return true;
  }
  return false;
}

// Walks entries from..to in order, knowing of each whether it is a
// continuation line: one that starts like one, below a file line with
// nothing between but such lines.
struct Walk {
  const AreaList& list;
  bool fileAbove = false;

  // Entry i's text holds the needle; the walk takes entries one after
  // another.
  bool EntryHolds(int32_t i, const Needle& n) {
    const FileEntry& e = list.At(i);
    if (StartsLikeContinuation(e)) {
      if (fileAbove) return Holds(ShownLine(e.Line), n);
    } else {
      fileAbove = !IsCommentLine(e);
    }
    return Holds(e.Name, n) || Holds(e.Description, n);
  }
};

// Whether the entry just above entry i belongs to a file line, as the walk
// would know it there.
bool FileAbove(const AreaList& list, int32_t i) {
  int32_t j = i - 1;
  while (j >= 1 && StartsLikeContinuation(list.At(j))) --j;
  return j >= 1 && !IsCommentLine(list.At(j));
}

}  // namespace

uint8_t FoldCase(uint8_t c) { return kFold[c]; }

bool HoldsText(std::string_view text, std::string_view part) { return Holds(text, FoldedNeedle(part)); }

int32_t FindEntry(const AreaList& list, int32_t after, std::string_view part) {
  const Needle n = FoldedNeedle(part);
  const int32_t count = list.Count();
  if (n.size == 0 || count == 0) return 0;
  if (after < 0 || after > count) after = 0;
  const int32_t start = after == count ? 1 : after + 1;
  Walk walk{list, FileAbove(list, start)};
  for (int32_t i = start;;) {
    if (walk.EntryHolds(i, n)) return i;
    if (i == (after == 0 ? count : after)) return 0;
    if (++i > count) {
      i = 1;
      walk.fileAbove = false;
    }
  }
}
