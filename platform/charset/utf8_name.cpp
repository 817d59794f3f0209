// Decoding UTF-8 file names into the PC character set.
#include "platform/charset/utf8_name.h"

#include <cstdint>

#include "platform/charset/code_page.h"
#include "platform/charset/cp437.h"

namespace charset {

bool IsUtf8Name(std::string_view name) {
  bool above = false;
  for (size_t at = 0; at < name.size();) {
    char32_t c = 0;
    const size_t length = DecodeUtf8(name, at, c);
    if (length == 0 || c < 0x20 || c == 0x7F) return false;
    above = above || c >= 0x80;
    at += length;
  }
  // An empty or pure ASCII name gives false here, and PcTextOfName then returns its bytes
  // unchanged.
  return above;
}

std::string PcTextOfName(std::string_view name) {
  if (!IsUtf8Name(name)) return std::string(name);
  std::string out;
  for (size_t at = 0; at < name.size();) {
    char32_t c = 0;
    at += DecodeUtf8(name, at, c);  // a valid name: never 0
    const int pc = c < 0x80 ? static_cast<int>(c) : Cp437FromUnicode(c);
    // The test is made on the int, before the cast: a no-break space is 0xFF, which as a signed
    // char would equal the -1 of a missing glyph.
    out.push_back(pc < 0 ? '?' : static_cast<char>(pc));
  }
  return out;
}

}  // namespace charset
