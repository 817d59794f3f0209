// The area chooser and the move command's chooser.
#include <string>

#include "tests/editor/shell/shell_fixture.h"
#include "tests/support/keys.h"
#include "tests/support/screen.h"

namespace {

const std::string kPrompt =
    "  Use the cursor keys to choose the file area you wish to edit  Escape to Quit  ";

class ChooserTest : public shell::ShellTest {
 protected:
  void SetUp() override {
    shell::ShellTest::SetUp();
    board_.BannerText = "  BANNER";
    AddArea("Utilities", "C:\\FILES\\UTIL\\", "C:\\LISTS\\UTIL\\");
    AddArea("Games", "C:\\FILES\\GAMES\\", "C:\\LISTS\\GAMES\\");
  }
  // Runs the area chooser, its highlight starting on `start`, and enters
  // the area picked.
  int Choose(int start = 1) {
    return bbs::RunToEnd([&] { Enter(ChooseArea(console_, board_, notice_, start)); });
  }
  Text<80> notice_;
  // The column of the frame's top-left corner on line 4, 0 when none.
  int FrameColumn() const {
    for (int c = 1; c <= 80; ++c)
      if (pc::CellChar(c, 4) == 201) return c;
    return 0;
  }
};

TEST_F(ChooserTest, ShowsTheAreasUnderItsPromptInTheSettingsColours) {
  EXPECT_EQ(Choose(), bbs::kStillWaiting);
  EXPECT_EQ(ScreenText(1, 1, 9), "  BANNER\xB1");
  EXPECT_EQ(ScreenAttr(1, 1), 0x4F);
  EXPECT_EQ(ScreenText(2), kPrompt);
  EXPECT_EQ(ScreenAttr(1, 2), 0x4E);
  EXPECT_EQ(pc::CellChar(1, 3), 177);
  EXPECT_EQ(ScreenAttr(1, 3), 0x1F);
  const int x = FrameColumn();
  ASSERT_GT(x, 0) << ScreenDump();
  EXPECT_EQ(ScreenAttr(x, 4), 0x1E);  // frame: yellow on blue
  EXPECT_NE(ScreenLine(5).find("Utilities"), std::string::npos);
  EXPECT_EQ(ScreenAttr(x + 1, 5), 0x4E);  // highlight: yellow on red
  EXPECT_NE(ScreenLine(6).find("Games"), std::string::npos);
  EXPECT_EQ(ScreenAttr(x + 1, 6), 0x1F);   // items: white on blue
  EXPECT_EQ(pc::CellChar(x + 1, 5), ' ');  // no marks beside the highlight
}

TEST_F(ChooserTest, TheSettingsColoursSteerTheChooser) {
  board_.ZubSettings.SecondLineFg = 2;
  board_.ZubSettings.SecondLineBg = 3;
  board_.ZubSettings.BorderFg = 4;
  board_.ZubSettings.BorderBg = 5;
  board_.ZubSettings.HighlightFg = 6;
  board_.ZubSettings.HighlightBg = 7;
  EXPECT_EQ(Choose(), bbs::kStillWaiting);
  EXPECT_EQ(ScreenAttr(1, 2), 0x32);
  const int x = FrameColumn();
  ASSERT_GT(x, 0);
  EXPECT_EQ(ScreenAttr(x, 4), 0x54);
  EXPECT_EQ(ScreenAttr(x + 1, 5), 0x76);
}

TEST_F(ChooserTest, EnterMakesTheHighlightedAreaCurrent) {
  pc::QueueScan(scan::kDown);
  pc::QueueKey(keycode::kEnter);
  EXPECT_EQ(Choose(), -2);
  EXPECT_EQ(list_.FileDir.View(), "C:\\FILES\\GAMES\\");
  EXPECT_EQ(list_.ListDir.View(), "C:\\LISTS\\GAMES\\");
}

// A resize draws the chooser anew at the new size, the prompt on line 2,
// the highlight on the area it was on.
TEST_F(ChooserTest, AResizeDrawsTheChooserAnewOnTheSameArea) {
  pc::QueueScan(scan::kDown);
  pc::QueueResize(50, 132);
  EXPECT_EQ(Choose(), bbs::kStillWaiting);
  EXPECT_EQ(console_.ScreenColumns, 132);
  EXPECT_EQ(ScreenText(2, 1, 80), kPrompt);
  EXPECT_EQ(pc::CellChar(132, 3), 177);  // the background to the last column
  const int x = FrameColumn();
  ASSERT_GT(x, 0) << ScreenDump();
  EXPECT_EQ(ScreenAttr(x + 1, 6), 0x4E);  // Games highlighted
  pc::QueueScan(scan::kDown);
  pc::QueueResize(24, 80);
  pc::QueueKey(keycode::kEnter);
  EXPECT_EQ(Choose(), -2);
  EXPECT_EQ(list_.FileDir.View(), "C:\\FILES\\GAMES\\");
}

TEST_F(ChooserTest, TheRightButtonOpensTheHighlightedArea) {
  pc::QueueScan(scan::kDown);
  pc::QueueMouseClick(1);
  EXPECT_EQ(Choose(), -2);
  EXPECT_EQ(list_.FileDir.View(), "C:\\FILES\\GAMES\\");
}

TEST_F(ChooserTest, EscShowsTheExitScreenAndEndsWithCodeZero) {
  pc::QueueKey(keycode::kEsc);
  EXPECT_EQ(Choose(), 0);
  EXPECT_EQ(ScreenText(15, 23, 58), "Thank you for using ZUB File Editor!");
}

TEST_F(ChooserTest, OnTwentyFiveLinesNineteenAreasShowAndTheFrameEndsOnLineTwentyFour) {
  for (int i = 3; i <= 30; ++i) AddArea("Area " + std::to_string(i), "C:\\A\\", "C:\\A\\");
  EXPECT_EQ(Choose(), bbs::kStillWaiting);
  const int x = FrameColumn();
  ASSERT_GT(x, 0);
  EXPECT_EQ(pc::CellChar(x, 24), 200);  // bottom-left corner
  EXPECT_NE(ScreenLine(23).find("Area 19"), std::string::npos);
  EXPECT_EQ(ScreenLine(24).find("Area 20"), std::string::npos);
}

TEST_F(ChooserTest, EachRunStartsOnTheFirstArea) {
  pc::QueueScan(scan::kDown);
  pc::QueueKey(keycode::kEnter);
  pc::QueueKey(keycode::kEnter);
  EXPECT_EQ(Choose(), -2);
  EXPECT_EQ(Choose(), -2);
  EXPECT_EQ(list_.FileDir.View(), "C:\\FILES\\UTIL\\");
}

// The main loop passes the area just visited: the highlight starts on it,
// on the page paging down from the first shows it on.
TEST_F(ChooserTest, StartsOnTheAreaAskedForOnItsPage) {
  for (int i = 3; i <= 30; ++i)
    AddArea("Area " + std::to_string(i), "C:\\A" + std::to_string(i) + "\\", "C:\\A\\");
  EXPECT_EQ(Choose(25), bbs::kStillWaiting);
  const int x = FrameColumn();
  ASSERT_GT(x, 0);
  // 19 rows: the last page, areas 12 to 30; area 25 on its 14th row.
  EXPECT_NE(ScreenLine(5).find("Area 12 "), std::string::npos) << ScreenDump();
  EXPECT_NE(ScreenLine(18).find("Area 25 "), std::string::npos) << ScreenDump();
  EXPECT_EQ(ScreenAttr(x + 1, 18), 0x4E);  // the highlight
  EXPECT_EQ(ScreenAttr(x + 1, 17), 0x1F);

  pc::QueueKey(keycode::kEnter);
  EXPECT_EQ(Choose(25), -2);
  EXPECT_EQ(list_.FileDir.View(), "C:\\A25\\");
  pc::QueueKey(keycode::kEnter);
  EXPECT_EQ(Choose(2), -2);
  EXPECT_EQ(list_.FileDir.View(), "C:\\FILES\\GAMES\\");
}

TEST_F(ChooserTest, TheMoveChooserIsSkippedWhenNoOtherAreaCanTakeTheFile) {
  board_.AreaTable.Slot[2].FileDir = "C:\\FILES\\UTIL\\";  // both areas share a directory
  EXPECT_EQ(ChooseMoveTarget(console_, board_, "A.ZIP", "C:\\FILES\\UTIL\\A.ZIP"), 0);
  EXPECT_EQ(ScreenLine(2), "");  // nothing drawn
}

TEST_F(ChooserTest, TheMoveChooserIgnoresTheRightButtonAndItsOwnArea) {
  pc::QueueMouseClick(1);
  pc::QueueKey(keycode::kEnter);  // the own area: asked again
  pc::QueueScan(scan::kDown);
  pc::QueueKey(keycode::kEnter);
  int16_t slot = 0;
  EXPECT_EQ(
      bbs::RunToEnd([&] { slot = ChooseMoveTarget(console_, board_, "A.ZIP", "C:\\FILES\\UTIL\\A.ZIP"); }),
      -2);
  EXPECT_EQ(slot, 2);
  EXPECT_EQ(pc::QueuedEvents(), 0);
  EXPECT_EQ(list_.FileDir.View(), "");  // the current area stays
}

// Esc calls the save off, also after the own area was picked.
TEST_F(ChooserTest, EscInTheMoveChooserCallsTheSaveOff) {
  pc::QueueKey(keycode::kEnter);  // the own area: asked again
  pc::QueueScan(scan::kDown);
  pc::QueueKey(keycode::kEsc);
  int16_t slot = 0;
  EXPECT_EQ(
      bbs::RunToEnd([&] { slot = ChooseMoveTarget(console_, board_, "A.ZIP", "C:\\FILES\\UTIL\\A.ZIP"); }),
      -2);
  EXPECT_EQ(slot, CommitUi::kCallOff);
  EXPECT_EQ(pc::QueuedEvents(), 0);
}

}  // namespace
