// CRC-32 and CRC-16 over a byte string, from tables made at compile time.
#include "platform/archives/crc.h"

#include <array>

namespace archives::internal {

namespace {

// Entry i is what the CRC register becomes when byte i is shifted out low bit first, so poly must
// be in its reflected form. With 0xA001, entry 1 is 0xC0C1.
template <typename T>
constexpr std::array<T, 256> Table(T poly) {
  std::array<T, 256> table{};
  for (unsigned i = 0; i < 256; ++i) {
    T c = static_cast<T>(i);
    for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? static_cast<T>((c >> 1) ^ poly) : static_cast<T>(c >> 1);
    table[i] = c;
  }
  return table;
}

constexpr auto kCrc32 = Table<uint32_t>(0xEDB88320u);
constexpr auto kCrc16 = Table<uint16_t>(0xA001);

}  // namespace

// The register starts as all ones and is inverted at the end; empty data gives 0.
uint32_t Crc32(std::string_view data) {
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char c : data) crc = kCrc32[(crc ^ c) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

// Nothing is inverted here, so empty data gives 0 and leading zero bytes leave the sum unchanged.
uint16_t Crc16(std::string_view data) {
  uint16_t crc = 0;
  for (unsigned char c : data) crc = static_cast<uint16_t>(kCrc16[(crc ^ c) & 0xFF] ^ (crc >> 8));
  return crc;
}

}  // namespace archives::internal
