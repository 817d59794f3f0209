// Tests of screen output: the video segment and snow check, texts, runs and rectangles.
#include "console/screen_output.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/console/console_fixture.h"
#include "tests/support/screen.h"

namespace {

struct VideoCase {
  pc::Adapter adapter;
  bool monochrome;
  uint16_t segment;
  uint8_t snow;
  bool egaOrBetter;
};

class DetectVideoTest : public ConsoleTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(DetectVideoTest, SegmentSnowAndProbesFollowTheAdapter) {
  const VideoCase c = GetParam();
  pc::Reset(pc::MachineConfig{c.adapter, false, c.monochrome});
  console_.WriteOffset = 1234;
  console_.GrowDelay = 5;
  ScreenOutputInit(console_);
  EXPECT_EQ(console_.VideoSegment, c.segment);
  EXPECT_EQ(console_.WriteSegment, c.segment);
  EXPECT_EQ(console_.WriteOffset, 0);
  EXPECT_EQ(console_.SnowCheck, c.snow);
  EXPECT_EQ(HasEgaOrBetter(), c.egaOrBetter);
  EXPECT_EQ(IsColourScreen(console_), c.segment == 0xB800);
  EXPECT_EQ(CurrentVideoMode(), c.segment == 0xB000 ? 7 : 3);
  EXPECT_EQ(console_.GrowDelay, 200);
}

INSTANTIATE_TEST_SUITE_P(Adapters, DetectVideoTest,
                         ::testing::Values(VideoCase{pc::Adapter::Mda, false, 0xB000, 0, false},
                                           VideoCase{pc::Adapter::Cga, false, 0xB800, 1, false},
                                           VideoCase{pc::Adapter::Ega, false, 0xB800, 0, true},
                                           VideoCase{pc::Adapter::Vga, false, 0xB800, 0, true},
                                           VideoCase{pc::Adapter::Ega, true, 0xB000, 0, true},
                                           VideoCase{pc::Adapter::Vga, true, 0xB000, 0, true}));

using SnowCheckTest = ConsoleTest;

TEST_F(SnowCheckTest, CgaWritesLandAfterTheRetraceWait) {
  StartConsole(pc::Adapter::Cga);
  ASSERT_EQ(console_.SnowCheck, 1);
  PutText(console_, 3, 2, 14, 1, "snow");
  PutChars(console_, 3, 3, "free");
  PutAttrRun(console_, 3, 3, 0x4F, 2);
  EXPECT_EQ(ScreenLine(2), "  snow");
  EXPECT_EQ(ScreenAttr(6, 2), 0x1E);
  EXPECT_EQ(ScreenLine(3), "  free");
  EXPECT_EQ(ScreenAttr(4, 3), 0x4F);
  EXPECT_EQ(ScreenAttr(5, 3), 0x07);
}

using MonochromeTest = ConsoleTest;

TEST_F(MonochromeTest, WritesGoToTheMonochromeSegment) {
  StartConsole(pc::Adapter::Mda);
  PutText(console_, 1, 1, 15, 0, "mono");
  EXPECT_EQ(ScreenLine(1), "mono");
  EXPECT_EQ(pc::Peek(0xB000, 0), 'm');
}

TEST(ColourAttributeTest, BackgroundHighNibbleForegroundLow) {
  EXPECT_EQ(ColourAttribute(14, 1), 0x1E);
  EXPECT_EQ(ColourAttribute(15, 4), 0x4F);
  EXPECT_EQ(ColourAttribute(11, 1), 0x1B);
  EXPECT_EQ(ColourAttribute(15, 0), 0x0F);
  EXPECT_EQ(ColourAttribute(7, 9), 0x97);   // a bright background sets the blink bit
  EXPECT_EQ(ColourAttribute(17, 2), 0x31);  // a foreground above 15 runs into the background
  EXPECT_EQ(ColourAttribute(3, 16), 0x03);  // kept to the low 8 bits
}

TEST(CharRunTest, CountRule) {
  EXPECT_EQ(CharRun(0, 'x').View(), "");
  EXPECT_EQ(CharRun(1, 'x').View(), "x");
  EXPECT_EQ(CharRun(80, 'x').View(), std::string(80, 'x'));
  EXPECT_EQ(CharRun(81, 'x').View(), "x");
  EXPECT_EQ(CharRun(255, 'x').View(), "x");
}

using ScreenOutputTest = ConsoleTest;

TEST_F(ScreenOutputTest, PutTextAttrRunsOnIntoTheNextRow) {
  const std::string text(100, 'q');
  PutTextAttr(console_, 1, 3, 0x1E, text);
  EXPECT_EQ(ScreenText(3), std::string(80, 'q'));
  EXPECT_EQ(ScreenLine(4), std::string(20, 'q'));
  EXPECT_EQ(ScreenAttr(20, 4), 0x1E);
  EXPECT_EQ(ScreenAttr(21, 4), 0x07);
}

TEST_F(ScreenOutputTest, PutTextCutsAtEightyCharacters) {
  std::string text(100, 'q');
  text[79] = 'L';
  PutText(console_, 1, 3, 15, 4, text);
  EXPECT_EQ(ScreenText(3, 80, 80), "L");
  EXPECT_EQ(ScreenLine(4), "");
  EXPECT_EQ(ScreenAttr(1, 3), 0x4F);
  EXPECT_EQ(ScreenAttr(1, 4), 0x07);
}

TEST_F(ScreenOutputTest, WritesHonourWriteOffset) {
  console_.WriteOffset = 2 * pc::kRowBytes;
  PutText(console_, 5, 1, 15, 0, "abc");
  EXPECT_EQ(ScreenLine(1), "");
  EXPECT_EQ(ScreenLine(3), "    abc");
}

TEST_F(ScreenOutputTest, PutCharsAndPutAttrRunTouchOneByteOfEachCell) {
  PutText(console_, 1, 1, 14, 1, "hello");
  PutChars(console_, 2, 1, "EL");
  EXPECT_EQ(ScreenLine(1), "hELlo");
  for (int c = 1; c <= 5; ++c) EXPECT_EQ(ScreenAttr(c, 1), 0x1E);

  PutAttrRun(console_, 4, 1, 0x4F, 3);
  EXPECT_EQ(ScreenLine(1), "hELlo");
  EXPECT_EQ(ScreenAttr(3, 1), 0x1E);
  EXPECT_EQ(ScreenAttr(4, 1), 0x4F);
  EXPECT_EQ(ScreenAttr(6, 1), 0x4F);
  EXPECT_EQ(ScreenAttr(7, 1), 0x07);

  const auto before = VideoBytes();
  PutAttrRun(console_, 1, 2, 0x4F, 0);
  PutChars(console_, 1, 2, "");
  PutTextAttr(console_, 1, 2, 0x4F, "");
  EXPECT_TRUE(ChangedCells(before).empty());
}

TEST_F(ScreenOutputTest, PutCentredStartsAtFortyLessHalfTheLength) {
  PutCentred(console_, 5, 15, 0, "0123456789");
  PutCentred(console_, 6, 15, 0, "0123456789A");
  EXPECT_EQ(ScreenText(5, 35, 44), "0123456789");
  EXPECT_EQ(ScreenText(6, 35, 45), "0123456789A");
  EXPECT_EQ(ScreenText(5, 34, 34), " ");

  const auto before = VideoBytes();
  PutCentred(console_, 7, 15, 4, "");
  EXPECT_TRUE(ChangedCells(before).empty());
}

TEST_F(ScreenOutputTest, PutVerticalEndsOnRowTwentyFive) {
  PutVertical(console_, 10, 20, 14, 1, "ABCDEFGHIJ");
  for (int r = 20; r <= 25; ++r) {
    EXPECT_EQ(ScreenText(r, 10, 10), std::string(1, static_cast<char>('A' + r - 20)));
    EXPECT_EQ(ScreenAttr(10, r), 0x1E);
  }
  PutVertical(console_, 12, 25, 14, 1, "XYZ");
  EXPECT_EQ(ScreenText(25, 12, 12), "X");

  // The cut stays at row 25 on a 50-line screen too.
  BigScreen(console_);
  ASSERT_EQ(console_.ScreenLineCount, 50);
  PutVertical(console_, 14, 24, 14, 1, "PQRS");
  EXPECT_EQ(ScreenText(24, 14, 14), "P");
  EXPECT_EQ(ScreenText(25, 14, 14), "Q");
  EXPECT_EQ(ScreenText(26, 14, 14), " ");
}

TEST_F(ScreenOutputTest, PutVerticalBelowRowTwentyFiveWritesNothing) {
  BigScreen(console_);
  const auto before = VideoBytes();
  PutVertical(console_, 14, 30, 14, 1, "PQRS");
  EXPECT_TRUE(ChangedCells(before).empty());
}

TEST_F(ScreenOutputTest, BlankRectCapsTheRightColumnAtEighty) {
  PaintPattern();
  BlankRect(console_, 1, 2, 120, 2, 7, 1);
  EXPECT_EQ(ScreenLine(2), "");
  for (int c = 1; c <= 80; ++c) ASSERT_EQ(ScreenAttr(c, 2), 0x17) << c;
  EXPECT_NE(ScreenText(3, 1, 1), " ");
  EXPECT_NE(ScreenText(1, 80, 80), " ");
}

TEST_F(ScreenOutputTest, BlankRectAndRecolourRectCoverTheirRectangleOnly) {
  PaintPattern();
  const auto before = VideoBytes();
  BlankRect(console_, 3, 4, 6, 5, 0, 7);
  RecolourRect(console_, 10, 4, 12, 6, 15, 4);
  std::vector<Cell> expected;
  for (int line = 4; line <= 6; ++line) {
    if (line <= 5)
      for (int col = 3; col <= 6; ++col) expected.push_back({col, line});
    for (int col = 10; col <= 12; ++col) expected.push_back({col, line});
  }
  EXPECT_EQ(ChangedCells(before), expected);
  EXPECT_EQ(ScreenText(4, 3, 6), "    ");
  EXPECT_EQ(ScreenAttr(6, 5), 0x70);
  for (int col = 10; col <= 12; ++col) EXPECT_EQ(pc::CellChar(col, 6), before[5 * 160 + (col - 1) * 2]);
  EXPECT_EQ(ScreenAttr(12, 6), 0x4F);

  // Reversed rows draw nothing.
  const auto after = VideoBytes();
  BlankRect(console_, 1, 9, 5, 8, 0, 7);
  RecolourRect(console_, 1, 9, 5, 8, 0, 7);
  EXPECT_TRUE(ChangedCells(after).empty());
}

}  // namespace
