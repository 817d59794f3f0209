#pragma once
// A hash of a file name without regard to letter case (a-z taken as A-Z,
// every other byte as it is), for the tables that find names so: the
// directory index and a load's lookup of the list's names. It takes the
// name 8 bytes a step, so a long name costs little more than a DOS name.
#include <cstdint>
#include <cstring>
#include <string_view>

namespace dos {

namespace name_hash_detail {

constexpr uint64_t kOnes = 0x0101010101010101u;

// The 8 bytes of w with a-z made A-Z: a byte gets its high bit in `lower`
// when its low 7 bits lie in 'a'..'z' and its own high bit is clear, and
// that bit shifted down is the 0x20 between a and A.
inline uint64_t UpperWord(uint64_t w) {
  const uint64_t low7 = w & (0x7Fu * kOnes);
  const uint64_t fromA = low7 + (0x80u - 'a') * kOnes;
  const uint64_t pastZ = low7 + (0x80u - 'z' - 1) * kOnes;
  const uint64_t lower = fromA & ~pastZ & ~w & (0x80u * kOnes);
  return w - (lower >> 2);
}

// A multiply, then the high half folded into the low one, which the
// tables' masks keep.
inline uint64_t Mix(uint64_t h, uint64_t w) {
  h = (h ^ w) * 0x9E3779B97F4A7C15u;
  return h ^ (h >> 32);
}

}  // namespace name_hash_detail

inline uint64_t NameHash(std::string_view name) {
  using namespace name_hash_detail;
  uint64_t h = Mix(0x243F6A8885A308D3u, name.size());
  size_t i = 0;
  for (; i + 8 <= name.size(); i += 8) {
    uint64_t w;
    std::memcpy(&w, name.data() + i, 8);
    h = Mix(h, UpperWord(w));
  }
  if (i < name.size()) {
    uint64_t w = 0;
    std::memcpy(&w, name.data() + i, name.size() - i);
    h = Mix(h, UpperWord(w));
  }
  return h;
}

}  // namespace dos
