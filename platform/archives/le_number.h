#pragma once
// Numbers as archive headers store them: little-endian.
#include <cstdint>

namespace archives::internal {

// The unsigned number in the `bytes` bytes (at most 4) at p.
inline uint32_t LeNumber(const uint8_t* p, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | p[i];
  return v;
}

}  // namespace archives::internal
