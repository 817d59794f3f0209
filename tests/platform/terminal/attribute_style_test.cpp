// How attribute bytes look on colour and monochrome terminals.
#include "platform/terminal/attribute_style.h"

#include <gtest/gtest.h>

namespace {

using term::CellStyle;
using term::ColourDepth;
using term::StyleForAttribute;

TEST(AttributeStyle, PcColoursInAnsiOrder) {
  // black blue green cyan red magenta brown grey, then the bright ones
  const int ansi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int c = 0; c < 16; ++c) EXPECT_EQ(term::AnsiColour(static_cast<uint8_t>(c)), ansi[c]) << c;
}

TEST(AttributeStyle, SixteenColours) {
  const CellStyle s = StyleForAttribute(0x1E, false, ColourDepth::Sixteen);  // yellow on blue
  EXPECT_EQ(s.fg, 11);
  EXPECT_EQ(s.bg, 4);
  EXPECT_FALSE(s.bold);
  EXPECT_FALSE(s.blink);
  const CellStyle red = StyleForAttribute(0x4F, false, ColourDepth::Sixteen);  // white on red
  EXPECT_EQ(red.fg, 15);
  EXPECT_EQ(red.bg, 1);
}

TEST(AttributeStyle, EightColoursShowBrightAsBold) {
  const CellStyle s = StyleForAttribute(0x1E, false, ColourDepth::Eight);
  EXPECT_EQ(s.fg, 3);
  EXPECT_EQ(s.bg, 4);
  EXPECT_TRUE(s.bold);
  const CellStyle grey = StyleForAttribute(0x08, false, ColourDepth::Eight);  // the window shadow
  EXPECT_EQ(grey.fg, 0);
  EXPECT_EQ(grey.bg, 0);
  EXPECT_TRUE(grey.bold);
  EXPECT_FALSE(StyleForAttribute(0x07, false, ColourDepth::Eight).bold);
}

TEST(AttributeStyle, BlinkBitIsBlinkNotBackground) {
  const CellStyle s = StyleForAttribute(0xCF, false, ColourDepth::Sixteen);
  EXPECT_TRUE(s.blink);
  EXPECT_EQ(s.bg, 1);  // background 4 (red) without the blink bit
  EXPECT_EQ(s.fg, 15);
}

struct MonoCase {
  uint8_t attr;
  bool bold, blink, underline, reverse, invisible;
};

class MonochromeStyle : public testing::TestWithParam<MonoCase> {};

TEST_P(MonochromeStyle, FollowsTheMonochromeDisplay) {
  const MonoCase& c = GetParam();
  for (ColourDepth depth : {ColourDepth::None, ColourDepth::Sixteen}) {
    const CellStyle s = StyleForAttribute(c.attr, true, depth);
    EXPECT_EQ(s.fg, -1);
    EXPECT_EQ(s.bg, -1);
    EXPECT_EQ(s.bold, c.bold);
    EXPECT_EQ(s.blink, c.blink);
    EXPECT_EQ(s.underline, c.underline);
    EXPECT_EQ(s.reverse, c.reverse);
    EXPECT_EQ(s.invisible, c.invisible);
  }
}

INSTANTIATE_TEST_SUITE_P(Attributes, MonochromeStyle,
                         testing::Values(MonoCase{0x07, false, false, false, false, false},
                                         MonoCase{0x0F, true, false, false, false, false},
                                         MonoCase{0x01, false, false, true, false, false},
                                         MonoCase{0x09, true, false, true, false, false},
                                         MonoCase{0x70, false, false, false, true, false},
                                         MonoCase{0xF0, false, true, false, true, false},
                                         MonoCase{0x71, false, false, false, true, false},
                                         MonoCase{0x00, false, false, false, false, true},
                                         MonoCase{0x88, false, false, false, false, true},
                                         MonoCase{0x87, false, true, false, false, false},
                                         MonoCase{0x1E, true, false, false, false, false}));

TEST(AttributeStyle, NoColoursUseMonochromeRulesOnAColourAdapter) {
  const CellStyle s = StyleForAttribute(0x70, false, ColourDepth::None);
  EXPECT_TRUE(s.reverse);
  EXPECT_EQ(s.fg, -1);
}

}  // namespace
