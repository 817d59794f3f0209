// The CP437 glyph table, both ways.
#include "platform/charset/cp437.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <clocale>
#include <cwchar>
#include <cwctype>
#include <string>

namespace {

using charset::kCp437Glyph;

TEST(GlyphTable, Anchors) {
  EXPECT_EQ(kCp437Glyph[0x00], U' ');
  EXPECT_EQ(kCp437Glyph[0x01], U'\u263A');  // ☺
  EXPECT_EQ(kCp437Glyph[0x07], U'\u2022');  // •
  EXPECT_EQ(kCp437Glyph[0x1B], U'\u2190');  // ← (Esc)
  EXPECT_EQ(kCp437Glyph[0x1F], U'\u25BC');  // ▼
  EXPECT_EQ(kCp437Glyph[0x41], U'A');
  EXPECT_EQ(kCp437Glyph[0x7F], U'\u2302');  // ⌂
  EXPECT_EQ(kCp437Glyph[0xB3], U'\u2502');  // │
  EXPECT_EQ(kCp437Glyph[0xC9], U'\u2554');  // ╔
  EXPECT_EQ(kCp437Glyph[0xDB], U'\u2588');  // █
  EXPECT_EQ(kCp437Glyph[0xE1], U'\u00DF');  // ß
  EXPECT_EQ(kCp437Glyph[0xFE], U'\u25A0');  // ■
  EXPECT_EQ(kCp437Glyph[0xFF], U' ');
}

// Every glyph is printable and one cell wide, so a row of 80 characters
// stays 80 cells.
TEST(GlyphTable, EveryEntryIsOnePrintableCell) {
  for (int i = 0; i < 256; ++i) {
    const char32_t g = kCp437Glyph[i];
    EXPECT_FALSE(g < 0x20 || (g >= 0x7F && g < 0xA0)) << "entry " << i;
  }
  const std::string saved = std::setlocale(LC_CTYPE, nullptr);
  if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) GTEST_SKIP() << "no C.UTF-8 locale";
  for (int i = 0; i < 256; ++i) {
    const auto g = static_cast<wchar_t>(kCp437Glyph[i]);
    EXPECT_TRUE(std::iswprint(static_cast<wint_t>(g))) << "entry " << i;
    EXPECT_EQ(wcwidth(g), 1) << "entry " << i;
  }
  std::setlocale(LC_CTYPE, saved.c_str());
}

// The upper half agrees with the system's own CP437 converter, an
// independent source (it has no glyphs for the control codes).
TEST(GlyphTable, UpperHalfMatchesTheSystemConverter) {
  iconv_t cd = iconv_open("UTF-32LE", "CP437");
  if (cd == reinterpret_cast<iconv_t>(-1)) GTEST_SKIP() << "no CP437 converter";
  for (int i = 0x80; i <= 0xFE; ++i) {
    char in = static_cast<char>(i);
    unsigned char out[8] = {};
    char* inp = &in;
    char* outp = reinterpret_cast<char*>(out);
    size_t inLeft = 1, outLeft = sizeof out;
    ASSERT_NE(iconv(cd, &inp, &inLeft, &outp, &outLeft), static_cast<size_t>(-1));
    const char32_t expected = static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16);
    EXPECT_EQ(kCp437Glyph[i], expected) << "entry " << i;
  }
  iconv_close(cd);
}

TEST(GlyphTable, TypedCharactersGoBackToTheirCodes) {
  for (int i = 0x20; i <= 0x7E; ++i) EXPECT_EQ(charset::Cp437FromUnicode(kCp437Glyph[i]), i);
  for (int i = 0x80; i <= 0xFE; ++i) EXPECT_EQ(charset::Cp437FromUnicode(kCp437Glyph[i]), i);
  EXPECT_EQ(charset::Cp437FromUnicode(U'\u00A0'), 0xFF);
  EXPECT_EQ(charset::Cp437FromUnicode(U'\u263A'), -1);  // ☺ would be Ctrl-A
  EXPECT_EQ(charset::Cp437FromUnicode(U'\u2302'), -1);  // ⌂ would be Backspace
  EXPECT_EQ(charset::Cp437FromUnicode(U'\u20AC'), -1);  // €
  EXPECT_EQ(charset::Cp437FromUnicode(U'\t'), -1);
}

TEST(GlyphTable, StandInsArePrintableAscii) {
  for (int i = 0; i < 256; ++i) {
    const char c = charset::Cp437StandIn(static_cast<uint8_t>(i));
    EXPECT_TRUE(c >= 0x20 && c <= 0x7E) << "entry " << i;
  }
  EXPECT_EQ(charset::Cp437StandIn('A'), 'A');
  EXPECT_EQ(charset::Cp437StandIn(0x82), 'e');
  EXPECT_EQ(charset::Cp437LineDrawing(0xC4), 'q');  // ─
  EXPECT_EQ(charset::Cp437LineDrawing(0xB3), 'x');  // │
  EXPECT_EQ(charset::Cp437LineDrawing(0xC9), 'l');  // ╔ as ┌
  EXPECT_EQ(charset::Cp437LineDrawing(0xBC), 'j');  // ╝ as ┘
  EXPECT_EQ(charset::Cp437LineDrawing(0xDB), '0');  // █
  EXPECT_EQ(charset::Cp437LineDrawing('A'), 0);
}

}  // namespace
