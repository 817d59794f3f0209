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

// The text looked for, folded once, and the one or two characters its
// first letter stands for (a, A; é, É).
struct Needle {
  std::array<uint8_t, 256> folded{};
  size_t size = 0;
  uint8_t first = 0, firstOther = 0;
};

Needle FoldedNeedle(std::string_view part) {
  Needle n;
  n.size = part.size() < n.folded.size() ? part.size() : n.folded.size();
  for (size_t i = 0; i < n.size; ++i) n.folded[i] = Fold(part[i]);
  n.first = n.firstOther = n.folded[0];
  for (int c = 0; c < 256; ++c)
    if (kFold[static_cast<size_t>(c)] == n.first && c != n.first) n.firstOther = static_cast<uint8_t>(c);
  return n;
}

bool HoldsAt(std::string_view text, size_t p, const Needle& n) {
  if (p + n.size > text.size()) return false;
  for (size_t k = 0; k < n.size; ++k)
    if (Fold(text[p + k]) != n.folded[k]) return false;
  return true;
}

// The places of a chunk of W characters where the needle's first letter
// stands, as the high bits of the bytes of W / 8 words.
constexpr uint64_t kHighs = 0x8080808080808080ULL;

template <size_t W>
void FirstLetterPlaces(const char* at, const Needle& n, uint64_t (&places)[W / 8]) {
  typedef uint8_t Chunk __attribute__((vector_size(W)));
  typedef int8_t Same __attribute__((vector_size(W)));  // each byte -1 or 0
  Chunk c;
  std::memcpy(&c, at, W);
  const Same same = (c == n.first) | (c == n.firstOther);
  std::memcpy(places, &same, W);
}

// Whether the needle stands at one of the places of the word that starts at
// `from`.
bool HoldsAtPlaces(std::string_view text, size_t from, uint64_t places, const Needle& n) {
  for (places &= kHighs; places != 0; places &= places - 1) {
    const int bit = std::countr_zero(places);
    const size_t byte = std::endian::native == std::endian::little ? bit / 8 : 7 - bit / 8;
    if (HoldsAt(text, from + byte, n)) return true;
  }
  return false;
}

// The text (of W characters or more) looked at in chunks of W, the last one
// ending with the text (overlapping the one before it).
template <size_t W>
bool HoldsInChunks(std::string_view text, const Needle& n) {
  const size_t len = text.size();
  for (size_t from = 0;; from += W) {
    if (from + W > len) from = len - W;
    uint64_t places[W / 8];
    FirstLetterPlaces<W>(text.data() + from, n, places);
    for (size_t word = 0; word < W / 8; ++word)
      if (places[word] != 0 && HoldsAtPlaces(text, from + 8 * word, places[word], n)) return true;
    if (from + W >= len) return false;
  }
}

bool Holds(std::string_view text, const Needle& n) {
  if (n.size == 0 || text.size() < n.size) return false;
  if (text.size() >= 16) return HoldsInChunks<16>(text, n);
  if (text.size() >= 8) return HoldsInChunks<8>(text, n);
  for (size_t p = 0; p + n.size <= text.size(); ++p)
    if (HoldsAt(text, p, n)) return true;
  return false;
}

// Walks the entries in order, knowing of each whether it is a continuation
// line: one that starts like one below a file line, with nothing between
// but such lines.
struct Walk {
  const FileEntry* entries;
  bool fileAbove = false;

  // Entry i's text holds the needle; the walk takes entries one after
  // another.
  bool EntryHolds(int32_t i, const Needle& n) {
    const FileEntry& e = entries[i - 1];
    if (StartsLikeContinuation(e)) {
      if (fileAbove) return Holds(ShownLine(e.Line), n);
    } else {
      fileAbove = !IsCommentLine(e);
    }
    return Holds(e.Name, n) || Holds(e.Description, n);
  }
};

// Whether the walk, come to entry i, knows a file line above it.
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
  Walk walk{list.Entries.data(), FileAbove(list, start)};
  for (int32_t i = start;;) {
    if (walk.EntryHolds(i, n)) return i;
    if (i == (after == 0 ? count : after)) return 0;
    if (++i > count) {
      i = 1;
      walk.fileAbove = false;
    }
  }
}
