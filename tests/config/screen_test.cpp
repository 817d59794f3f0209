// What zubcfg shows: the title screen, the menu and the chooser windows.
#include "tests/support/screen.h"

#include <string>

#include "tests/config/zubcfg_fixture.h"

namespace {

uint8_t Attr(int fg, int bg) { return static_cast<uint8_t>(bg * 16 + fg); }

TEST_F(ZubcfgTest, TitleScreen) {
  Esc();
  ASSERT_EQ(Run(), 0);

  EXPECT_EQ(ScreenText(1),
            "  ZUB Configuration editor Ver 1.0\xE1"
            "  Arrow keys/Enter select items, Esc Aborts  ");
  for (int col = 1; col <= 80; ++col) ASSERT_EQ(ScreenAttr(col, 1), Attr(15, 4)) << col;

  // the light shade on lines 2-20 outside the logo and the panel
  for (int line : {2, 13, 20}) {
    EXPECT_EQ(ScreenText(line), std::string(80, '\xB0')) << line;
    EXPECT_EQ(ScreenAttr(1, line), Attr(15, 1));
  }
  EXPECT_EQ(ScreenText(5, 1, 21), std::string(21, '\xB0'));
  EXPECT_EQ(ScreenText(5, 59, 80), std::string(22, '\xB0'));
  for (int line = 21; line <= 25; ++line) {
    EXPECT_EQ(ScreenText(line), std::string(80, ' ')) << line;
    EXPECT_EQ(ScreenAttr(40, line), Attr(14, 0));
  }

  // logo colours, then the version text over the logo's last line
  const int colours[] = {13, 14, 10, 12, 11, 13, 14, 10, 12, 13};
  for (int line = 3; line <= 12; ++line) EXPECT_EQ(ScreenAttr(22, line), Attr(colours[line - 3], 1)) << line;
  EXPECT_EQ(ScreenText(12, 41, 69), "Configuration Editor Ver 1.0\xE1");
  EXPECT_EQ(ScreenAttr(41, 12), Attr(15, 1));
  EXPECT_EQ(ScreenAttr(69, 12), Attr(15, 1));
  EXPECT_EQ(ScreenText(12, 70, 70), "\xB0");

  // the double-lined panel 8-72 x 14-19, blanked inside
  EXPECT_EQ(ScreenText(14, 7, 9), "\xB0\xC9\xCD");
  EXPECT_EQ(ScreenText(14, 71, 73), "\xCD\xBB\xB0");
  EXPECT_EQ(ScreenText(19, 8, 8), "\xC8");
  EXPECT_EQ(ScreenText(19, 72, 72), "\xBC");
  EXPECT_EQ(ScreenText(16, 8, 8), "\xBA");
  EXPECT_EQ(ScreenAttr(8, 14), Attr(11, 1));
  EXPECT_EQ(ScreenAttr(72, 19), Attr(11, 1));
  EXPECT_EQ(ScreenText(18, 9, 71), std::string(63, ' '));

  // the menu: a single-lined frame at 24-55 x 15-17 showing item 1
  EXPECT_EQ(ScreenText(15, 24, 55), "\xDA" + std::string(30, '\xC4') + "\xBF");
  EXPECT_EQ(ScreenText(17, 24, 55), "\xC0" + std::string(30, '\xC4') + "\xD9");
  EXPECT_EQ(ScreenText(16, 24, 55), "\xB3    Allow 43/60 Line mode?    \x19");
  EXPECT_EQ(ScreenAttr(24, 15), Attr(14, 1));
  EXPECT_EQ(ScreenAttr(30, 16), Attr(14, 1));
}

TEST_F(ZubcfgTest, TheMenuStepsThroughItsTexts) {
  Down(7);
  Esc();
  ASSERT_EQ(Run(), 0);
  EXPECT_EQ(ScreenText(16, 25, 54), "       Window forground       ");
}

// The screen after a chooser has been opened and closed is the screen of a
// run that never opened it.
class ChooserTraceTest : public ZubcfgTest, public ::testing::WithParamInterface<int> {};

TEST_P(ChooserTraceTest, AClosedChooserLeavesNoTrace) {
  Esc();
  ASSERT_EQ(Run(), 0);
  const std::string untouched = ScreenCells();

  pc::Reset({});
  Choose(GetParam(), 2);
  Esc();
  ASSERT_EQ(Run(), 0);
  EXPECT_EQ(ScreenCells(), untouched);
}

INSTANTIATE_TEST_SUITE_P(Choosers, ChooserTraceTest, ::testing::Values(1, 2, 3));

// Each chooser's pick list in its shadowed window at the top left; Esc there
// ends the program with the chooser still showing.
TEST_F(ZubcfgTest, TheAnswerChooser) {
  Enter();
  Down();
  Esc();
  ASSERT_EQ(Run(), 0);
  EXPECT_EQ(ScreenText(2, 3, 12), "\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB");
  EXPECT_EQ(ScreenText(3, 3, 12), "\xBA   Yes  \xBA");
  EXPECT_EQ(ScreenText(4, 3, 12), "\xBA   NO!  \xBA");
  EXPECT_EQ(ScreenText(5, 3, 12), "\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC");
  EXPECT_EQ(ScreenAttr(3, 2), Attr(14, 1));
  EXPECT_EQ(ScreenAttr(4, 3), Attr(11, 1));
  EXPECT_EQ(ScreenAttr(4, 4), Attr(14, 4));
  EXPECT_EQ(ScreenText(3, 2, 2), "\xDB");  // the window's shadow
}

TEST_F(ZubcfgTest, TheColourAndBackgroundChoosers) {
  Down();
  Enter();
  Down(7);
  Esc();
  ASSERT_EQ(Run(), 0);
  EXPECT_EQ(ScreenText(2, 3, 3) + ScreenText(2, 18, 18), "\xC9\xBB");
  EXPECT_EQ(ScreenText(3, 4, 17), "   Black      ");
  EXPECT_EQ(ScreenText(10, 4, 17), "   Lt Gray    ");
  EXPECT_EQ(ScreenText(16, 4, 17), "   LtMagenta  ");
  EXPECT_EQ(ScreenText(19, 3, 3) + ScreenText(19, 18, 18), "\xC8\xBC");
  EXPECT_EQ(ScreenAttr(5, 10), Attr(14, 4));

  pc::Reset({});
  Down(2);
  Enter();
  Esc();
  ASSERT_EQ(Run(), 0);
  EXPECT_EQ(ScreenText(2, 3, 3) + ScreenText(2, 16, 16), "\xC9\xBB");
  EXPECT_EQ(ScreenText(10, 4, 15), "   Lt Gray  ");
  EXPECT_EQ(ScreenText(11, 3, 3) + ScreenText(11, 16, 16), "\xC8\xBC");
}

}  // namespace
