#include "editor/batch/batch_text.h"

#include <cstdint>

#include "common/text.h"
#include "platform/charset/cp437.h"

namespace {

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    // The PC's glyphs all lie in the first plane.
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

}  // namespace

std::string Utf8OfPcText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto ch = static_cast<uint8_t>(c);
    // Printable ASCII is itself; the table gives the rest.
    AppendUtf8(out, ch >= 0x20 && ch < 0x7F ? char32_t{ch} : charset::kCp437Glyph[ch]);
  }
  return out;
}

bool SameAreaName(std::string_view given, std::string_view name) {
  return SameIgnoringCase(given, Utf8OfPcText(name)) || SameIgnoringCase(given, name);
}
