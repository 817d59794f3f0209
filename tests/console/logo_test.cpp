// The block-letter logo: its place, its colours and glyphs that join up.
#include "console/logo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "console/screen_output.h"
#include "platform/pc/pc.h"

namespace {

constexpr uint8_t kShade = 177;

struct Arms {
  bool left, right, up, down;
};

// The single-line box-drawing characters the logo may use.
bool BoxArms(uint8_t ch, Arms& a) {
  switch (ch) {
    case 196:
      a = {true, true, false, false};
      return true;
    case 179:
      a = {false, false, true, true};
      return true;
    case 218:
      a = {false, true, false, true};
      return true;
    case 191:
      a = {true, false, false, true};
      return true;
    case 192:
      a = {false, true, true, false};
      return true;
    case 217:
      a = {true, false, true, false};
      return true;
    case 197:
      a = {true, true, true, true};
      return true;
    case 194:
      a = {true, true, false, true};
      return true;
    case 193:
      a = {true, true, true, false};
      return true;
    case 195:
      a = {false, true, true, true};
      return true;
    case 180:
      a = {true, false, true, true};
      return true;
    default:
      return false;
  }
}

class LogoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pc::Reset({});
    ScreenOutputInit(console_);
    for (int line = 1; line <= 25; ++line)
      for (int col = 1; col <= 80; ++col) {
        const uint16_t at = static_cast<uint16_t>((line - 1) * 160 + (col - 1) * 2);
        pc::Poke(0xB800, at, 'x');
        pc::Poke(0xB800, static_cast<uint16_t>(at + 1), 0x07);
      }
    DrawLogo(console_);
  }
  static bool Inside(int col, int line) { return col >= 22 && col <= 58 && line >= 3 && line <= 12; }

  Console console_;
};

TEST_F(LogoTest, FillsLines3To12Columns22To58AndNothingElse) {
  for (int line = 1; line <= 25; ++line)
    for (int col = 1; col <= 80; ++col)
      if (!Inside(col, line)) {
        ASSERT_EQ(pc::CellChar(col, line), 'x') << col << "," << line;
        ASSERT_EQ(pc::CellAttr(col, line), 0x07) << col << "," << line;
      }
  const uint8_t colours[] = {13, 14, 10, 12, 11, 13, 14, 10, 12, 13};
  for (int line = 3; line <= 12; ++line) {
    int glyphs = 0;
    for (int col = 22; col <= 58; ++col) {
      ASSERT_EQ(pc::CellAttr(col, line), 0x10 | colours[line - 3]) << col << "," << line;
      if (pc::CellChar(col, line) != ' ') ++glyphs;
    }
    EXPECT_GT(glyphs, 0) << "line " << line;
  }
}

TEST_F(LogoTest, IsMadeOfTheMediumShadeAndSingleLinesThatJoin) {
  int shade = 0;
  for (int line = 3; line <= 12; ++line)
    for (int col = 22; col <= 58; ++col) {
      const uint8_t ch = pc::CellChar(col, line);
      if (ch == ' ') continue;
      if (ch == kShade) {
        ++shade;
        continue;
      }
      Arms a{};
      ASSERT_TRUE(BoxArms(ch, a)) << "character " << int{ch} << " at " << col << "," << line;
      // every arm meets a line coming the other way or runs into a letter
      auto meets = [&](int c, int l, bool Arms::*back) {
        if (!Inside(c, l)) return false;
        const uint8_t n = pc::CellChar(c, l);
        Arms b{};
        return n == kShade || (BoxArms(n, b) && b.*back);
      };
      EXPECT_TRUE(!a.left || meets(col - 1, line, &Arms::right)) << col << "," << line;
      EXPECT_TRUE(!a.right || meets(col + 1, line, &Arms::left)) << col << "," << line;
      EXPECT_TRUE(!a.up || meets(col, line - 1, &Arms::down)) << col << "," << line;
      EXPECT_TRUE(!a.down || meets(col, line + 1, &Arms::up)) << col << "," << line;
    }
  EXPECT_GT(shade, 100);
}

}  // namespace
