// A board's text on the screen: one cell per character of its code page,
// each showing its character, kept under a window and cleared by any
// other store.
#include <gtest/gtest.h>

#include "console/screen_output.h"
#include "console/window_kit.h"
#include "tests/console/console_fixture.h"

namespace {

using charset::CodePage;
using charset::CodePageId;

class BoardTextTest : public ConsoleTest {};

TEST_F(BoardTextTest, CellsShowTheCharactersOfTheBoardsPage) {
  const CodePage cp866(CodePageId::Cp866);
  console_.TextPage = &cp866;
  PutBoardText(console_, 3, 4, 0x0B, "\x94\xA0\xA9\xAB \xC9");  // "Файл ╔"
  EXPECT_EQ(pc::CellChar(3, 4), 0x94);                          // the list's own bytes
  EXPECT_EQ(pc::CellGlyph(3, 4), U'Ф');
  EXPECT_EQ(pc::CellGlyph(6, 4), U'л');
  EXPECT_EQ(pc::CellGlyph(7, 4), 0u);  // a blank is the PC's own
  EXPECT_EQ(pc::CellGlyph(8, 4), 0u);  // so is 866's box drawing
  EXPECT_EQ(pc::CellAttr(5, 4), 0x0B);
  // Any other store into the cell gives it back its PC glyph.
  PutTextAttr(console_, 3, 4, 0x07, "ab");
  EXPECT_EQ(pc::CellGlyph(3, 4), 0u);
  EXPECT_EQ(pc::CellGlyph(4, 4), 0u);
  EXPECT_EQ(pc::CellGlyph(5, 4), U'й');
}

TEST_F(BoardTextTest, Utf8TakesACellPerCharacterAndBlanksTheRest) {
  const CodePage utf8(CodePageId::Utf8);
  console_.TextPage = &utf8;
  PutTextAttr(console_, 1, 2, 0x07, "XXXXXXXXXX");
  PutBoardText(console_, 1, 2, 0x07, "B\xC3\xBC\xD1\x84\xFF!");
  const char32_t shown[] = {0, 0, U'ф', U'\uFFFD', 0};  // ASCII and ü (0x81) are the PC's own
  const uint8_t bytes[] = {'B', 0x81, '?', '?', '!', ' ', ' ', 'X'};
  for (int c = 1; c <= 5; ++c) EXPECT_EQ(pc::CellGlyph(c, 2), shown[c - 1]) << c;
  for (int c = 1; c <= 8; ++c) EXPECT_EQ(pc::CellChar(c, 2), bytes[c - 1]) << c;
}

TEST_F(BoardTextTest, AWindowGivesBackTheCharactersUnderIt) {
  const CodePage koi8(CodePageId::Koi8R);
  console_.TextPage = &koi8;
  PutBoardText(console_, 10, 5, 0x07, "\xE6\xC6");  // "Фф"
  OpenWindow(console_, 5, 3, 30, 8, 15, 1, 1);
  EXPECT_EQ(pc::CellGlyph(10, 5), 0u);
  CloseWindow(console_);
  EXPECT_EQ(pc::CellChar(10, 5), 0xE6);
  EXPECT_EQ(pc::CellGlyph(10, 5), U'Ф');
  EXPECT_EQ(pc::CellGlyph(11, 5), U'ф');
}

TEST_F(BoardTextTest, The437BoardWritesAsEver) {
  PutBoardText(console_, 1, 3, 0x07, "\x94\x81");
  EXPECT_EQ(pc::CellChar(1, 3), 0x94);
  EXPECT_EQ(pc::CellGlyph(1, 3), 0u);
  EXPECT_EQ(pc::CellGlyph(2, 3), 0u);
}

}  // namespace
