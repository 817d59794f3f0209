#include "editor/batch/batch_text.h"

#include <cstdint>

#include "common/text.h"
#include "platform/charset/code_page.h"
#include "platform/charset/cp437.h"

using charset::AppendUtf8;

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
