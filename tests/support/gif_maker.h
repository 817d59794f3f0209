#pragma once
// GIF pictures for the tests: the header the picture summary reads, the rest
// zero bytes.
#include <cstddef>
#include <cstdint>
#include <string>

// A GIF file of `size` bytes whose Logical Screen Descriptor holds these
// values.
inline std::string Gif(const char* version, unsigned width, unsigned height, uint8_t packed,
                       size_t size = 40) {
  std::string b = version;
  b += static_cast<char>(width & 0xFF);
  b += static_cast<char>(width >> 8);
  b += static_cast<char>(height & 0xFF);
  b += static_cast<char>(height >> 8);
  b += static_cast<char>(packed);
  b.resize(size, '\0');
  return b;
}
