// Finding a text in the list's entries, either case alike: the folded needle, a word-at-a-time
// scan for its first letter, and the walk over names, descriptions and continuation lines.
#include "editor/filelist/find_entry.h"

#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <string>

#include "editor/filelist/continuation.h"
#include "editor/filelist/list_line.h"
#include "platform/charset/code_page.h"

// Sixteen characters compared at once; each byte of a comparison is -1
// (the same) or 0.
typedef uint8_t Chunk __attribute__((vector_size(16)));
typedef int8_t Same __attribute__((vector_size(16)));

// The text looked for, folded once, and the one or two characters its
// first letter stands for (a, A; é, É), each in every byte of a chunk.
// A UTF-8 text with more than ASCII in it is looked for character by
// character instead (byCharacter: the page, and the text's characters
// folded), as a letter's two cases there differ in more than one byte.
struct Needle {
  std::array<uint8_t, 256> fold{};
  std::array<uint8_t, 256> folded{};
  size_t size = 0;
  uint8_t first = 0, firstOther = 0;
  Chunk firsts{}, otherFirsts{};
  const charset::CodePage* byCharacter = nullptr;
  std::u32string characters;
};

namespace {

uint8_t Fold(const Needle& n, char c) { return n.fold[static_cast<uint8_t>(c)]; }

// The character other than c that folds as c does (c itself when none).
uint8_t OtherCase(const Needle& n, uint8_t c) {
  for (int k = 0; k < 256; ++k)
    if (n.fold[static_cast<size_t>(k)] == c && k != c) return static_cast<uint8_t>(k);
  return c;
}

// The characters of a text, each folded; a byte that is no character
// stands for itself (past the last character), so that it finds only
// itself.
std::u32string FoldedCharacters(std::string_view text, const charset::CodePage& page) {
  std::u32string out;
  char32_t c = 0;
  for (size_t i = 0; i < text.size();) {
    const size_t n = page.Decode(text, i, c);
    out.push_back(c == charset::kReplacementMark && n == 1 ? 0x110000 + static_cast<uint8_t>(text[i])
                                                           : page.Folded(c));
    i += n;
  }
  return out;
}

Needle FoldedNeedle(std::string_view part, const charset::CodePage& page) {
  Needle n;
  for (int b = 0; b < 256; ++b) n.fold[static_cast<size_t>(b)] = page.FoldedByte(static_cast<uint8_t>(b));
  n.size = part.size() < n.folded.size() ? part.size() : n.folded.size();
  for (size_t i = 0; i < n.size; ++i) {
    n.folded[i] = Fold(n, part[i]);
    if (page.MultiByte() && static_cast<uint8_t>(part[i]) >= 0x80) n.byCharacter = &page;
  }
  if (n.byCharacter != nullptr) n.characters = FoldedCharacters(part.substr(0, n.size), page);
  n.first = n.folded[0];
  n.firstOther = OtherCase(n, n.first);
  n.firsts = n.firsts + n.first;
  n.otherFirsts = n.otherFirsts + n.firstOther;
  return n;
}

bool HoldsByCharacter(std::string_view text, const Needle& n) {
  return FoldedCharacters(text, *n.byCharacter).find(n.characters) != std::u32string::npos;
}

bool HoldsAt(std::string_view text, size_t p, const Needle& n) {
  if (p + n.size > text.size()) return false;
  for (size_t k = 0; k < n.size; ++k)
    if (Fold(n, text[p + k]) != n.folded[k]) return false;
  return true;
}

constexpr uint64_t kOnes = 0x0101010101010101ULL;
constexpr uint64_t kHighs = 0x8080808080808080ULL;

// Eight characters as one word: the bytes equal to b, as their high bits
// (with some false ones above a true one, which HoldsAt rules out).
uint64_t BytesEqual(uint64_t word, uint8_t b) {
  const uint64_t x = word ^ (kOnes * b);
  return (x - kOnes) & ~x & kHighs;
}

// The places of a chunk where the first letter stands, as the high bits of
// its two words.
void FirstLetterPlaces(const char* at, const Needle& n, uint64_t (&places)[2]) {
  Chunk c;
  std::memcpy(&c, at, 16);
  const Same same = (c == n.firsts) | (c == n.otherFirsts);
  std::memcpy(places, &same, 16);
}

// Whether the needle stands at one of the places of the eight characters
// from `from`.
bool HoldsAtPlaces(std::string_view text, size_t from, uint64_t places, const Needle& n) {
  for (places &= kHighs; places != 0; places &= places - 1) {
    const int bit = std::countr_zero(places);
    const size_t byte = std::endian::native == std::endian::little ? bit / 8 : 7 - bit / 8;
    if (HoldsAt(text, from + byte, n)) return true;
  }
  return false;
}

// A Text looked at in its whole room, with whole loads only: a room of 16
// or more in chunks of 16, the last one ending with the room; a smaller one
// (a name's 12) as two words of eight. A place past the text's end, where
// the room holds what it held before, is no place of it.
template <int N>
bool HoldsInRoom(std::string_view text, const char* room, const Needle& n) {
  if (n.size == 0 || text.size() < n.size) return false;
  if (n.byCharacter != nullptr) return HoldsByCharacter(text, n);
  if constexpr (N < 16) {
    static_assert(N >= 8);
    for (const int from : {0, N - 8}) {
      uint64_t w;
      std::memcpy(&w, room + from, 8);
      const uint64_t places = BytesEqual(w, n.first) | BytesEqual(w, n.firstOther);
      if (places != 0 && HoldsAtPlaces(text, static_cast<size_t>(from), places, n)) return true;
    }
    return false;
  } else {
    for (int from = 0;; from += 16) {
      if (from + 16 > N) from = N - 16;
      uint64_t places[2];
      FirstLetterPlaces(room + from, n, places);
      const auto at = static_cast<size_t>(from);
      if ((places[0] | places[1]) != 0 &&
          (HoldsAtPlaces(text, at, places[0], n) || HoldsAtPlaces(text, at + 8, places[1], n)))
        return true;
      if (from + 16 >= N || at + 16 >= text.size()) return false;
    }
  }
}

template <int N>
bool HoldsInText(const Text<N>& t, const Needle& n) {
  return HoldsInRoom<N>(t.View(), t.ch, n);
}
template <int N>
bool HoldsInText(const EntryText<N>& t, const Needle& n) {
  return HoldsInRoom<N>(t.View(), t.Room(), n);
}

// A name in a room of its size: 12 for a DOS name, else the longest.
bool HoldsInName(const EntryName& name, const Needle& n) {
  const std::string_view v = name.View();
  if (v.size() <= 12) {
    char room[12] = {};
    std::memcpy(room, v.data(), v.size());
    return HoldsInRoom<12>(v, room, n);
  }
  char room[kMaxNameLength] = {};
  std::memcpy(room, v.data(), v.size());
  return HoldsInRoom<kMaxNameLength>(v, room, n);
}

// Whether the first letter stands anywhere in the rooms of a name and a
// description: one test that rules out most entries at once.
// A long name is looked at in full by HoldsInName.
bool FirstLetterIn(const EntryName& name, const EntryText<47>& description, const Needle& n) {
  if (name.Length() > 12 || n.byCharacter != nullptr) return true;
  char room[12] = {};
  std::memcpy(room, name.View().data(), name.View().size());
  uint64_t w0, w1;
  std::memcpy(&w0, room, 8);
  std::memcpy(&w1, room + 4, 8);
  uint64_t any = BytesEqual(w0, n.first) | BytesEqual(w0, n.firstOther) | BytesEqual(w1, n.first) |
                 BytesEqual(w1, n.firstOther);
  Chunk c0, c1, c2;
  std::memcpy(&c0, description.Room(), 16);
  std::memcpy(&c1, description.Room() + 16, 16);
  std::memcpy(&c2, description.Room() + 31, 16);
  const Same same = (c0 == n.firsts) | (c0 == n.otherFirsts) | (c1 == n.firsts) | (c1 == n.otherFirsts) |
                    (c2 == n.firsts) | (c2 == n.otherFirsts);
  uint64_t halves[2];
  std::memcpy(halves, &same, 16);
  return (any | halves[0] | halves[1]) != 0;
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
      return HoldsInText(ShownLine(e.Line), n);
    }
    return FirstLetterIn(e.Name, e.Description, n) &&
           (HoldsInName(e.Name, n) || HoldsInText(e.Description, n));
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

TextFinder::TextFinder(std::string_view part, const charset::CodePage& page)
    : needle_(std::make_unique<Needle>(FoldedNeedle(part, page))) {}

TextFinder::~TextFinder() = default;

bool TextFinder::HeldBy(std::string_view text) const {
  const Needle& n = *needle_;
  if (n.size == 0 || text.size() < n.size) return false;
  if (n.byCharacter != nullptr) return HoldsByCharacter(text, n);
  for (size_t p = 0; p + n.size <= text.size(); ++p)
    if (Fold(n, text[p]) == n.first && HoldsAt(text, p, n)) return true;
  return false;
}

bool HoldsText(std::string_view text, std::string_view part, const charset::CodePage& page) {
  const Needle n = FoldedNeedle(part, page);
  if (text.size() <= 12) return HoldsInText(Text<12>(text), n);
  if (text.size() <= 47) return HoldsInText(Text<47>(text), n);
  return HoldsInText(Text<80>(text), n);
}

int32_t FindEntry(const AreaList& list, int32_t after, std::string_view part, const charset::CodePage& page) {
  const Needle n = FoldedNeedle(part, page);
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
