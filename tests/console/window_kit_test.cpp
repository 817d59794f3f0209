// Tests of the window kit: fills, cursor shapes, line modes, saved windows and resizes.
#include "console/window_kit.h"

#include <gtest/gtest.h>

#include "console/screen_output.h"
#include "tests/console/console_fixture.h"
#include "tests/support/screen.h"

namespace {

using WindowKitTest = ConsoleTest;

TEST_F(WindowKitTest, StartsWithTheMachinesLineCountAndNoWindow) {
  EXPECT_EQ(console_.ScreenLineCount, 25);
  EXPECT_EQ(OpenWindowCount(console_), 0);
  EXPECT_EQ(console_.WindowKitError, 0);
}

TEST_F(WindowKitTest, FillPaintsEveryCellOfTheRectangle) {
  PaintPattern();
  const auto before = VideoBytes();
  FillRect(console_, 3, 2, 7, 4, 14, 1, 176);
  std::vector<Cell> expected;
  for (int line = 2; line <= 4; ++line)
    for (int col = 3; col <= 7; ++col) {
      expected.push_back({col, line});
      EXPECT_EQ(pc::CellChar(col, line), 176);
      EXPECT_EQ(ScreenAttr(col, line), 0x1E);
    }
  EXPECT_EQ(ChangedCells(before), expected);
}

TEST_F(WindowKitTest, FillOfTheWholeScreenRow) {
  FillRect(console_, 1, 1, 80, 25, 7, 0, 'x');
  EXPECT_EQ(ScreenText(1), std::string(80, 'x'));
  EXPECT_EQ(ScreenText(25), std::string(80, 'x'));
  EXPECT_EQ(ScreenLine(26), "");
}

TEST_F(WindowKitTest, CursorPlacementReadsBack) {
  PlaceCursor(10, 5);
  EXPECT_EQ(CursorColumn(), 10);
  EXPECT_EQ(CursorLine(), 5);
  EXPECT_EQ(pc::M.cursorCol, 9);
  EXPECT_EQ(pc::M.cursorRow, 4);
  SetCursorShape(3, 9);
  EXPECT_EQ(pc::M.cursorStart, 3);
  EXPECT_EQ(pc::M.cursorEnd, 9);
}

struct ShapeCase {
  pc::Adapter adapter;
  bool monochrome;
  uint8_t normalFirst, normalLast, halfFirst, halfLast;
};

class CursorShapeTest : public ConsoleTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(CursorShapeTest, ShapesFollowTheAdapter) {
  const ShapeCase c = GetParam();
  StartConsole(c.adapter, true, c.monochrome);
  HalfBlockCursor(console_);
  EXPECT_EQ(pc::M.cursorStart, c.halfFirst);
  EXPECT_EQ(pc::M.cursorEnd, c.halfLast);
  NormalCursor(console_);
  EXPECT_EQ(pc::M.cursorStart, c.normalFirst);
  EXPECT_EQ(pc::M.cursorEnd, c.normalLast);
  HideCursor();
  EXPECT_EQ(pc::M.cursorStart, 14);
  EXPECT_EQ(pc::M.cursorEnd, 0);
}

INSTANTIATE_TEST_SUITE_P(Adapters, CursorShapeTest,
                         ::testing::Values(ShapeCase{pc::Adapter::Vga, false, 6, 7, 4, 7},
                                           ShapeCase{pc::Adapter::Cga, false, 6, 7, 4, 7},
                                           ShapeCase{pc::Adapter::Mda, false, 12, 13, 8, 13},
                                           ShapeCase{pc::Adapter::Vga, true, 12, 13, 8, 13}));

struct LineModeCase {
  pc::Adapter adapter;
  bool monochrome;
  int bigLines;
};

class LineModeTest : public ConsoleTest, public ::testing::WithParamInterface<LineModeCase> {};

TEST_P(LineModeTest, BigScreenOnlyWithEgaOrBetter) {
  const LineModeCase c = GetParam();
  StartConsole(c.adapter, true, c.monochrome);
  PutText(console_, 1, 3, 14, 1, "kept");
  PlaceCursor(10, 20);
  SetCursorShape(4, 7);

  BigScreen(console_);
  EXPECT_EQ(console_.ScreenLineCount, c.bigLines);
  EXPECT_EQ(pc::ScreenLines(), c.bigLines);
  EXPECT_EQ(console_.WindowKitError, c.bigLines == 25 ? kWindowKitNoEga : 0);
  EXPECT_EQ(ScreenLine(3), "kept");
  EXPECT_EQ(CursorLine(), 20);
  EXPECT_EQ(pc::M.cursorStart, 4);

  PlaceCursor(10, static_cast<uint8_t>(c.bigLines));
  Screen25Lines(console_);
  EXPECT_EQ(console_.ScreenLineCount, 25);
  EXPECT_EQ(pc::ScreenLines(), 25);
  EXPECT_EQ(ScreenLine(3), "kept");
  EXPECT_EQ(CursorLine(), 25);
  EXPECT_EQ(CursorColumn(), 10);
}

INSTANTIATE_TEST_SUITE_P(
    Adapters, LineModeTest,
    ::testing::Values(LineModeCase{pc::Adapter::Vga, false, 50}, LineModeCase{pc::Adapter::Ega, false, 43},
                      LineModeCase{pc::Adapter::Cga, false, 25}, LineModeCase{pc::Adapter::Mda, false, 25},
                      LineModeCase{pc::Adapter::Vga, true, 50}, LineModeCase{pc::Adapter::Ega, true, 43}));

class OpenWindowTest : public ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    PaintPattern();
    PlaceCursor(33, 17);
    SetCursorShape(2, 5);
    before = VideoBytes();
  }
  std::vector<uint8_t> before;
};

TEST_F(OpenWindowTest, ShadowStyleDrawsFrameStyleLessFiveAndTheShadow) {
  OpenWindow(console_, 10, 5, 30, 12, 15, 1, 6);
  EXPECT_EQ(OpenWindowCount(console_), 1);
  // Frame in style 1, blank inside.
  EXPECT_EQ(pc::CellChar(10, 5), 0xDA);
  EXPECT_EQ(pc::CellChar(30, 12), 0xD9);
  EXPECT_EQ(ScreenText(8, 11, 29), std::string(19, ' '));
  EXPECT_EQ(ScreenAttr(20, 8), 0x1F);
  // Shadow: column 9 on lines 6-13, line 13 from column 10 to 28.
  std::vector<Cell> expected;
  for (int line = 5; line <= 12; ++line)
    for (int col = 10; col <= 30; ++col) expected.push_back({col, line});
  for (int line = 6; line <= 13; ++line) {
    EXPECT_EQ(pc::CellChar(9, line), 219) << line;
    EXPECT_EQ(ScreenAttr(9, line), 0x08) << line;
  }
  for (int col = 10; col <= 28; ++col) {
    EXPECT_EQ(pc::CellChar(col, 13), 219) << col;
    EXPECT_EQ(ScreenAttr(col, 13), 0x08) << col;
  }
  const auto changed = ChangedCells(before);
  EXPECT_EQ(changed.size(), 21u * 8u + 8u + 19u);
  for (const Cell& c : {Cell{9, 5}, Cell{29, 13}, Cell{30, 13}, Cell{31, 6}})
    EXPECT_EQ(std::count(changed.begin(), changed.end(), c), 0) << c.col << "," << c.line;
}

TEST_F(OpenWindowTest, CloseRestoresScreenShadowAndCursor) {
  OpenWindow(console_, 10, 5, 30, 12, 15, 1, 7);
  EXPECT_EQ(pc::CellChar(10, 5), 0xC9);  // style 2
  PutText(console_, 12, 7, 14, 1, "inside");
  PlaceCursor(12, 7);
  HideCursor();
  CloseWindow(console_);
  EXPECT_EQ(OpenWindowCount(console_), 0);
  EXPECT_TRUE(ChangedCells(before).empty());
  EXPECT_EQ(CursorColumn(), 33);
  EXPECT_EQ(CursorLine(), 17);
  EXPECT_EQ(pc::M.cursorStart, 2);
  EXPECT_EQ(pc::M.cursorEnd, 5);
}

TEST_F(OpenWindowTest, OtherStylesAndTheLeftEdgeHaveNoShadow) {
  OpenWindow(console_, 10, 5, 30, 12, 15, 1, 2);
  EXPECT_EQ(pc::CellChar(10, 5), 0xC9);
  OpenWindow(console_, 1, 15, 20, 20, 15, 1, 8);
  EXPECT_EQ(pc::CellChar(1, 15), 0xD6);  // style 3
  for (const Cell& c : ChangedCells(before)) {
    const bool inFirst = c.col >= 10 && c.col <= 30 && c.line >= 5 && c.line <= 12;
    const bool inSecond = c.col >= 1 && c.col <= 20 && c.line >= 15 && c.line <= 20;
    EXPECT_TRUE(inFirst || inSecond) << c.col << "," << c.line;
  }
  CloseWindow(console_);
  CloseWindow(console_);
  EXPECT_TRUE(ChangedCells(before).empty());
}

TEST_F(OpenWindowTest, NestedWindowsCloseInTurn) {
  OpenWindow(console_, 10, 5, 30, 12, 15, 1, 6);
  const auto withFirst = VideoBytes();
  PlaceCursor(11, 6);
  OpenWindow(console_, 20, 8, 50, 20, 14, 4, 6);
  CloseWindow(console_);
  EXPECT_TRUE(ChangedCells(withFirst).empty());
  EXPECT_EQ(CursorColumn(), 11);
  CloseWindow(console_);
  EXPECT_TRUE(ChangedCells(before).empty());
  CloseWindow(console_);  // none open: nothing
  EXPECT_TRUE(ChangedCells(before).empty());
  EXPECT_EQ(OpenWindowCount(console_), 0);
}

TEST_F(OpenWindowTest, ShadowOnTheLastLinesIsSavedToo) {
  BigScreen(console_);
  const auto big = VideoBytes();
  OpenWindow(console_, 2, 40, 79, 49, 15, 1, 5);
  EXPECT_EQ(pc::CellChar(1, 50), 219);
  EXPECT_EQ(pc::CellChar(77, 50), 219);
  CloseWindow(console_);
  EXPECT_TRUE(ChangedCells(big).empty());
}

TEST_F(OpenWindowTest, AnEleventhWindowIsRefused) {
  for (int i = 0; i < kMaxOpenWindows; ++i)
    OpenWindow(console_, static_cast<uint8_t>(2 + i * 3), static_cast<uint8_t>(1 + i),
               static_cast<uint8_t>(40 + i * 3), static_cast<uint8_t>(10 + i), static_cast<uint8_t>(i), 1, 6);
  EXPECT_EQ(OpenWindowCount(console_), 10);
  EXPECT_EQ(console_.WindowKitError, 0);
  const auto withTen = VideoBytes();
  OpenWindow(console_, 5, 5, 60, 20, 14, 4, 6);
  EXPECT_EQ(OpenWindowCount(console_), 10);
  EXPECT_EQ(console_.WindowKitError, kWindowKitTooMany);
  EXPECT_TRUE(ChangedCells(withTen).empty());
  for (int i = 0; i < kMaxOpenWindows; ++i) CloseWindow(console_);
  EXPECT_TRUE(ChangedCells(before).empty());
  EXPECT_EQ(CursorColumn(), 33);
}

}  // namespace

namespace {

// The terminal under the machine takes a new size while a program runs.
class TerminalResizeTest : public ::testing::Test {
 protected:
  void StartOn(pc::Adapter adapter, int columns, int lines) {
    pc::MachineConfig config{adapter, true, false};
    config.terminalColumns = columns;
    config.terminalLines = lines;
    pc::Reset(config);
    ConsoleToolkitInit(console_);
  }
  Console console_;
};

TEST_F(TerminalResizeTest, OnlyANewSizeIsAResizeAndTheConsoleTakesIt) {
  StartOn(pc::Adapter::Vga, 80, 25);
  pc::PokeCells(pc::kColourSegment, 0, "kept", 0x1E);
  pc::ResizeTerminal(25, 80);  // a stop and continue: the same size
  pc::ResizeTerminal(27, 70);  // fewer columns than the machine's least, lines past 25 without the font
  EXPECT_FALSE(pc::TakeResize());
  EXPECT_EQ(pc::CellChar(1, 1), 'k');
  pc::ResizeTerminal(24, 132);
  pc::QueueKey('a');
  EXPECT_EQ(GetKey(console_), key::kResize);
  EXPECT_EQ(GetKey(console_), Key::Char('a'));
  EXPECT_EQ(console_.ScreenColumns, 132);
  EXPECT_EQ(console_.ScreenLineCount, 24);
  EXPECT_EQ(pc::CellChar(1, 1), ' ');  // blanked: the program draws anew
}

// With the big screen wanted, a terminal that grows gets it, also from a
// start on a terminal too short to have one (a CGA then).
TEST_F(TerminalResizeTest, TheBigScreenFollowsTheTerminalsLines) {
  StartOn(pc::Adapter::Cga, 100, 24);
  BigScreen(console_);
  EXPECT_EQ(console_.ScreenLineCount, 24);
  for (const int lines : {50, 30, 24, 60}) {
    SCOPED_TRACE(lines);
    pc::QueueResize(lines, 100);
    EXPECT_EQ(GetKey(console_), key::kResize);
    EXPECT_EQ(console_.ScreenLineCount, lines);
    EXPECT_TRUE(HasEgaOrBetter());
  }
  // Not wanted: the text mode's 25 lines however tall the terminal.
  StartOn(pc::Adapter::Cga, 80, 24);
  pc::QueueResize(50, 80);
  EXPECT_EQ(GetKey(console_), key::kResize);
  EXPECT_EQ(console_.ScreenLineCount, 25);
}

// A window closed on a screen of another size restores nothing of what it
// saved: those cells belong to no screen now.
TEST_F(TerminalResizeTest, AWindowClosedAfterAResizeRestoresNoOldCells) {
  StartOn(pc::Adapter::Vga, 80, 25);
  PutText(console_, 1, 5, 15, 0, "under the window");
  OpenWindow(console_, 2, 4, 30, 8, 14, 1, 9);
  pc::QueueResize(25, 100);
  EXPECT_EQ(GetKey(console_), key::kResize);
  CloseWindow(console_);
  EXPECT_EQ(pc::CellChar(1, 5), ' ');
  EXPECT_EQ(pc::CellChar(3, 5), ' ');
  EXPECT_EQ(OpenWindowCount(console_), 0);
}

}  // namespace
