#include "editor/filelist/find_entry.h"

#include <array>
#include <bit>
#include <cstring>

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

// Chunks of 8 and 16 characters, compared a whole chunk at a time; each
// byte of a comparison is -1 (the same) or 0.
typedef uint8_t Chunk8 __attribute__((vector_size(8)));
typedef uint8_t Chunk16 __attribute__((vector_size(16)));
typedef int8_t Same8 __attribute__((vector_size(8)));
typedef int8_t Same16 __attribute__((vector_size(16)));

// The text looked for, folded once, and the one or two characters its
// first letter stands for (a, A; é, É), in every byte of a chunk.
struct Needle {
  std::array<uint8_t, 256> folded{};
  size_t size = 0;
  Chunk8 first8{}, other8{};
  Chunk16 first16{}, other16{};
};

Needle FoldedNeedle(std::string_view part) {
  Needle n;
  n.size = part.size() < n.folded.size() ? part.size() : n.folded.size();
  for (size_t i = 0; i < n.size; ++i) n.folded[i] = Fold(part[i]);
  const uint8_t first = n.folded[0];
  uint8_t other = first;
  for (int c = 0; c < 256; ++c)
    if (kFold[static_cast<size_t>(c)] == first && c != first) other = static_cast<uint8_t>(c);
  n.first8 = n.first8 + first;
  n.other8 = n.other8 + other;
  n.first16 = n.first16 + first;
  n.other16 = n.other16 + other;
  return n;
}

bool HoldsAt(std::string_view text, size_t p, const Needle& n) {
  if (p + n.size > text.size()) return false;
  for (size_t k = 0; k < n.size; ++k)
    if (Fold(text[p + k]) != n.folded[k]) return false;
  return true;
}

// Whether the needle stands at one of the places of the eight characters
// from `from` that a comparison found its first letter in.
bool HoldsAtPlaces(std::string_view text, size_t from, uint64_t same, const Needle& n) {
  for (uint64_t places = same & 0x8080808080808080ULL; places != 0; places &= places - 1) {
    const int bit = std::countr_zero(places);
    const size_t byte = std::endian::native == std::endian::little ? bit / 8 : 7 - bit / 8;
    if (HoldsAt(text, from + byte, n)) return true;
  }
  return false;
}

// The text looked at in chunks, the last one ending with the text
// (overlapping the one before it): 16 characters at a time, 8 in a text
// shorter than 16, one by one in one shorter than 8.
bool Holds(std::string_view text, const Needle& n) {
  const size_t len = text.size();
  if (n.size == 0 || len < n.size) return false;
  if (len >= 16) {
    for (size_t from = 0;; from += 16) {
      if (from + 16 > len) from = len - 16;
      Chunk16 c;
      std::memcpy(&c, text.data() + from, 16);
      const Same16 same = (c == n.first16) | (c == n.other16);
      uint64_t half[2];
      std::memcpy(half, &same, 16);
      if ((half[0] | half[1]) != 0 &&
          (HoldsAtPlaces(text, from, half[0], n) || HoldsAtPlaces(text, from + 8, half[1], n)))
        return true;
      if (from + 16 >= len) return false;
    }
  }
  if (len >= 8) {
    for (const size_t from : {size_t{0}, len - 8}) {
      Chunk8 c;
      std::memcpy(&c, text.data() + from, 8);
      const Same8 same = (c == n.first8) | (c == n.other8);
      uint64_t word;
      std::memcpy(&word, &same, 8);
      if (word != 0 && HoldsAtPlaces(text, from, word, n)) return true;
    }
    return false;
  }
  for (size_t p = 0; p + n.size <= len; ++p)
    if (HoldsAt(text, p, n)) return true;
  return false;
}

// Walks the entries in order, knowing of each whether it is a continuation
// line: one that starts like one below a file line, with nothing between
// but such lines.
struct Walk {
  const FileEntry* entries;
  const FileEntry* lastLine = nullptr;  // the last entry that did not start like one

  // Entry i's text holds the needle; the walk takes entries one after
  // another.
  bool EntryHolds(int32_t i, const Needle& n) {
    const FileEntry& e = entries[i - 1];
    if (!StartsLikeContinuation(e)) {
      lastLine = &e;
    } else if (lastLine != nullptr && !IsCommentLine(*lastLine)) {
      return Holds(ShownLine(e.Line), n);
    }
    return Holds(e.Name, n) || Holds(e.Description, n);
  }
};

// The entry above entry i that did not start like a continuation line, as
// the walk come to entry i knows it.
const FileEntry* LastLineAbove(const AreaList& list, int32_t i) {
  int32_t j = i - 1;
  while (j >= 1 && StartsLikeContinuation(list.At(j))) --j;
  return j >= 1 ? &list.At(j) : nullptr;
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
  Walk walk{list.Entries.data(), LastLineAbove(list, start)};
  for (int32_t i = start;;) {
    if (walk.EntryHolds(i, n)) return i;
    if (i == (after == 0 ? count : after)) return 0;
    if (++i > count) {
      i = 1;
      walk.lastLine = nullptr;
    }
  }
}
