// Decoding UTF-8 file names into the PC character set.
#include "platform/charset/utf8_name.h"

#include <cstdint>

#include "platform/charset/cp437.h"

namespace charset {

namespace {

// Decodes the character at `at` into c and moves past it; false for bytes
// that are no shortest-form UTF-8 of a character.
bool NextCharacter(std::string_view s, size_t& at, char32_t& c) {
  const auto b0 = static_cast<uint8_t>(s[at]);
  size_t more = 0;
  char32_t least = 0;
  if (b0 < 0x80) {
    c = b0;
  } else if ((b0 & 0xE0) == 0xC0) {
    c = b0 & 0x1F;
    more = 1;
    least = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    c = b0 & 0x0F;
    more = 2;
    least = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    c = b0 & 0x07;
    more = 3;
    least = 0x10000;
  } else {
    return false;
  }
  if (at + more >= s.size() && more > 0) return false;
  for (size_t k = 1; k <= more; ++k) {
    const auto b = static_cast<uint8_t>(s[at + k]);
    if ((b & 0xC0) != 0x80) return false;
    c = (c << 6) | (b & 0x3F);
  }
  if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
  at += more + 1;
  return true;
}

}  // namespace

bool IsUtf8Name(std::string_view name) {
  bool above = false;
  for (size_t at = 0; at < name.size();) {
    char32_t c;
    if (!NextCharacter(name, at, c) || c < 0x20 || c == 0x7F) return false;
    above = above || c >= 0x80;
  }
  return above;
}

std::string PcTextOfName(std::string_view name) {
  if (!IsUtf8Name(name)) return std::string(name);
  std::string out;
  for (size_t at = 0; at < name.size();) {
    char32_t c = 0;
    NextCharacter(name, at, c);
    const int pc = c < 0x80 ? static_cast<int>(c) : Cp437FromUnicode(c);
    out.push_back(pc < 0 ? '?' : static_cast<char>(pc));
  }
  return out;
}

}  // namespace charset
