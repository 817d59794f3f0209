// The code pages: characters of bytes, bytes of typed characters, letter
// case, and UTF-8 as a code page.
#include "platform/charset/code_page.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/charset/cp437.h"

namespace {

using charset::CodePage;
using charset::CodePageId;
using charset::kReplacementMark;

constexpr CodePageId kSingleByte[] = {CodePageId::Cp437,  CodePageId::Cp850,  CodePageId::Cp852,
                                      CodePageId::Cp866,  CodePageId::Cp1251, CodePageId::Koi8R,
                                      CodePageId::Cp1252, CodePageId::Latin1};

char32_t CharOf(const CodePage& page, std::string_view bytes) {
  char32_t c = 0;
  EXPECT_EQ(page.Decode(bytes, 0, c), bytes.size());
  return c;
}

TEST(CodePageName, SettingValues) {
  const struct {
    std::string_view name;
    CodePageId id;
  } cases[] = {{"437", CodePageId::Cp437},     {"CP866", CodePageId::Cp866}, {"ibm850", CodePageId::Cp850},
               {"852", CodePageId::Cp852},     {"1251", CodePageId::Cp1251}, {"KOI8-R", CodePageId::Koi8R},
               {"latin1", CodePageId::Latin1}, {"1252", CodePageId::Cp1252}, {"UTF-8", CodePageId::Utf8}};
  for (const auto& c : cases) {
    CodePageId id = CodePageId::Cp437;
    EXPECT_TRUE(charset::CodePageOfName(c.name, id)) << c.name;
    EXPECT_EQ(id, c.id) << c.name;
  }
  for (std::string_view bad : {"", "cp", "865", "utf-16", "koi8"}) {
    CodePageId id = CodePageId::Cp866;
    EXPECT_FALSE(charset::CodePageOfName(bad, id)) << bad;
  }
}

// Letters each code page puts in its own places, and the box drawing the
// DOS code pages keep.
TEST(CodePageDecode, CharactersOfEachPage) {
  const struct {
    CodePageId id;
    uint8_t byte;
    char32_t c;
  } cases[] = {
      {CodePageId::Cp437, 0x81, U'ü'},  {CodePageId::Cp437, 0xE1, U'ß'},  {CodePageId::Cp850, 0x9B, U'ø'},
      {CodePageId::Cp850, 0xB5, U'Á'},  {CodePageId::Cp850, 0xB3, U'│'},  {CodePageId::Cp852, 0xA5, U'ą'},
      {CodePageId::Cp852, 0xFD, U'ř'},  {CodePageId::Cp866, 0x94, U'Ф'},  {CodePageId::Cp866, 0xE4, U'ф'},
      {CodePageId::Cp866, 0xC9, U'╔'},  {CodePageId::Cp866, 0xF0, U'Ё'},  {CodePageId::Cp1251, 0xD4, U'Ф'},
      {CodePageId::Cp1251, 0xF4, U'ф'}, {CodePageId::Cp1251, 0xB8, U'ё'}, {CodePageId::Koi8R, 0xE6, U'Ф'},
      {CodePageId::Koi8R, 0xC6, U'ф'},  {CodePageId::Cp1252, 0x80, U'€'}, {CodePageId::Cp1252, 0xFC, U'ü'},
      {CodePageId::Latin1, 0xFC, U'ü'}, {CodePageId::Latin1, 0xE9, U'é'},
  };
  for (const auto& c : cases) {
    const CodePage page(c.id);
    const char b = static_cast<char>(c.byte);
    EXPECT_EQ(CharOf(page, std::string_view(&b, 1)), c.c) << static_cast<int>(c.id) << " " << int{c.byte};
  }
}

// The control codes are the PC's symbols in every code page (a control
// byte never reaches the terminal raw); bytes that are no character are
// the replacement mark.
TEST(CodePageDecode, ControlsAndHoles) {
  for (const CodePageId id : kSingleByte) {
    const CodePage page(id);
    for (const int b : {0x01, 0x09, 0x1B, 0x7F}) {
      const char ch = static_cast<char>(b);
      EXPECT_EQ(CharOf(page, std::string_view(&ch, 1)), charset::kCp437Glyph[b]) << static_cast<int>(id);
    }
    for (int b = 0; b < 256; ++b) {
      const char ch = static_cast<char>(b);
      const char32_t c = CharOf(page, std::string_view(&ch, 1));
      EXPECT_FALSE(c < 0x20 || (c >= 0x7F && c < 0xA0)) << static_cast<int>(id) << " byte " << b;
    }
  }
  const char undefined1252 = static_cast<char>(0x81), c1Latin1 = static_cast<char>(0x85);
  EXPECT_EQ(CharOf(CodePage(CodePageId::Cp1252), std::string_view(&undefined1252, 1)), kReplacementMark);
  EXPECT_EQ(CharOf(CodePage(CodePageId::Latin1), std::string_view(&c1Latin1, 1)), kReplacementMark);
}

// What a byte shows, typed, gives the byte back: typing never turns one
// character into another.
TEST(CodePageEncode, EveryCharacterTypesItsByte) {
  for (const CodePageId id : kSingleByte) {
    const CodePage page(id);
    for (int b = 0x20; b < 256; ++b) {
      if (b == 0x7F) continue;
      const char ch = static_cast<char>(b);
      const char32_t c = CharOf(page, std::string_view(&ch, 1));
      std::string out;
      if (c == kReplacementMark || (id == CodePageId::Cp437 && b == 0xFF)) continue;
      ASSERT_TRUE(page.Encode(c, out)) << static_cast<int>(id) << " byte " << b;
      EXPECT_EQ(out, std::string(1, ch)) << static_cast<int>(id) << " byte " << b;
    }
  }
}

TEST(CodePageEncode, WhatAPageCannotHold) {
  std::string out;
  EXPECT_FALSE(CodePage(CodePageId::Cp437).Encode(U'ф', out));
  EXPECT_FALSE(CodePage(CodePageId::Cp866).Encode(U'é', out));
  EXPECT_FALSE(CodePage(CodePageId::Cp1251).Encode(U'ü', out));
  EXPECT_FALSE(CodePage(CodePageId::Latin1).Encode(U'€', out));
  EXPECT_FALSE(CodePage(CodePageId::Utf8).Encode(U'\u0085', out));   // a control code
  EXPECT_FALSE(CodePage(CodePageId::Cp866).Encode(U'\u263A', out));  // the PC's symbol of Ctrl-A
  EXPECT_EQ(out, "");
  EXPECT_TRUE(CodePage(CodePageId::Utf8).Encode(U'ф', out));
  EXPECT_TRUE(CodePage(CodePageId::Utf8).Encode(U'\U0001F600', out));
  EXPECT_EQ(out, "\xD1\x84\xF0\x9F\x98\x80");
}

TEST(CodePageUtf8, SequencesAndBrokenBytes) {
  const CodePage page(CodePageId::Utf8);
  EXPECT_EQ(CharOf(page, "\xC3\xBC"), U'ü');
  EXPECT_EQ(CharOf(page, "\xE2\x82\xAC"), U'€');
  EXPECT_EQ(CharOf(page, "\xF0\x9F\x98\x80"), U'\U0001F600');
  EXPECT_EQ(CharOf(page, "\x01"), U'\u263A');
  // Each broken byte is one mark; the character after it is read whole.
  const struct {
    std::string_view bytes;
    size_t characters;
  } broken[] = {
      {"\xC3", 1},  // cut short at the end
      {"\xC3"
       "A",
       2},                      // cut short by a character
      {"\xC0\xAF", 2},          // overlong
      {"\xED\xA0\x80", 3},      // a surrogate
      {"\xF4\x90\x80\x80", 4},  // past U+10FFFF
      {"\x80\xBF", 2},          // continuation bytes alone
      {"\xC2\x85", 1},          // a C1 control code: one mark
  };
  for (const auto& b : broken) {
    EXPECT_EQ(page.Characters(b.bytes), b.characters) << b.bytes;
    char32_t c = 0;
    EXPECT_EQ(page.Decode(b.bytes, 0, c), b.bytes == "\xC2\x85" ? 2u : 1u) << b.bytes;
    EXPECT_EQ(c, kReplacementMark);
  }
  EXPECT_EQ(page.Characters("B\xC3\xBC"
                            "cher"),
            6u);
  EXPECT_EQ(page.BytesOf("B\xC3\xBC"
                         "cher",
                         2),
            3u);
  EXPECT_EQ(page.BytesOf("B\xC3\xBC"
                         "cher",
                         99),
            7u);
  EXPECT_EQ(CodePage(CodePageId::Cp866).BytesOf("abc", 2), 2u);
}

TEST(CodePageCase, LettersFoldInTheirOwnPage) {
  const struct {
    CodePageId id;
    uint8_t capital, small;
  } pairs[] = {{CodePageId::Cp866, 0x94, 0xE4}, {CodePageId::Cp866, 0x80, 0xA0},
               {CodePageId::Cp866, 0xF0, 0xF1}, {CodePageId::Cp1251, 0xD4, 0xF4},
               {CodePageId::Koi8R, 0xE6, 0xC6}, {CodePageId::Cp850, 0xB5, 0xA0},
               {CodePageId::Cp852, 0xA4, 0xA5}, {CodePageId::Latin1, 0xDC, 0xFC},
               {CodePageId::Cp437, 0x9A, 0x81}, {CodePageId::Cp437, 'Q', 'q'}};
  for (const auto& p : pairs) {
    const CodePage page(p.id);
    EXPECT_EQ(page.FoldedByte(p.capital), p.small) << static_cast<int>(p.id) << " " << int{p.capital};
    EXPECT_EQ(page.FoldedByte(p.small), p.small) << static_cast<int>(p.id);
  }
  // 437's Greek letters are mathematical signs there: Σ is not σ.
  EXPECT_EQ(CodePage(CodePageId::Cp437).FoldedByte(0xE4), 0xE4);
  // Box drawing is no letter, in any page.
  EXPECT_EQ(CodePage(CodePageId::Cp866).FoldedByte(0xC9), 0xC9);
  EXPECT_EQ(CodePage(CodePageId::Utf8).Folded(U'Ф'), U'ф');
  EXPECT_EQ(CodePage(CodePageId::Utf8).Folded(U'Ü'), U'ü');
}

}  // namespace
