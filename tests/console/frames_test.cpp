// Tests of frames and panels: each frame style's characters, column lines, and growing panels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/screen_output.h"
#include "tests/console/console_fixture.h"
#include "tests/support/screen.h"

namespace {

using FramesTest = ConsoleTest;

struct FrameCase {
  int16_t style;
  uint8_t tl, tr, bl, br, h, v;
};

class FrameStyleTest : public ConsoleTest, public ::testing::WithParamInterface<FrameCase> {
 protected:
  void SetUp() override { StartConsole(); }
};

TEST_P(FrameStyleTest, DrawsTheStyleCharactersAndLeavesTheInside) {
  const FrameCase c = GetParam();
  PaintPattern();
  const auto before = VideoBytes();
  DrawFrame(console_, 10, 5, 15, 8, 14, 1, c.style);

  EXPECT_EQ(pc::CellChar(10, 5), c.tl);
  EXPECT_EQ(pc::CellChar(15, 5), c.tr);
  EXPECT_EQ(pc::CellChar(10, 8), c.bl);
  EXPECT_EQ(pc::CellChar(15, 8), c.br);
  for (int col = 11; col <= 14; ++col) {
    EXPECT_EQ(pc::CellChar(col, 5), c.h);
    EXPECT_EQ(pc::CellChar(col, 8), c.h);
  }
  for (int line = 6; line <= 7; ++line) {
    EXPECT_EQ(pc::CellChar(10, line), c.v);
    EXPECT_EQ(pc::CellChar(15, line), c.v);
  }
  std::vector<Cell> border;
  for (int line = 5; line <= 8; ++line)
    for (int col = 10; col <= 15; ++col)
      if (line == 5 || line == 8 || col == 10 || col == 15) {
        border.push_back({col, line});
        EXPECT_EQ(ScreenAttr(col, line), 0x1E);
      }
  EXPECT_EQ(ChangedCells(before), border);
}

INSTANTIATE_TEST_SUITE_P(Styles, FrameStyleTest,
                         ::testing::Values(FrameCase{0, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20},
                                           FrameCase{1, 0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3},
                                           FrameCase{2, 0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA},
                                           FrameCase{3, 0xD6, 0xB7, 0xD3, 0xBD, 0xC4, 0xBA},
                                           FrameCase{4, 0xD5, 0xB8, 0xD4, 0xBE, 0xCD, 0xB3},
                                           FrameCase{7, 7, 7, 7, 7, 7, 7},
                                           FrameCase{0x1B1, 0xB1, 0xB1, 0xB1, 0xB1, 0xB1, 0xB1}));

TEST_F(FramesTest, DrawPanelBlanksTheInside) {
  PaintPattern();
  DrawPanel(console_, 10, 5, 15, 8, 15, 4, 2);
  EXPECT_EQ(pc::CellChar(10, 5), 0xC9);
  EXPECT_EQ(ScreenText(6, 11, 14), "    ");
  EXPECT_EQ(ScreenText(7, 11, 14), "    ");
  EXPECT_EQ(ScreenAttr(12, 7), 0x4F);
  EXPECT_NE(ScreenText(9, 12, 12), " ");
}

TEST_F(FramesTest, DrawColumnLineCharacterByStyle) {
  const struct {
    uint8_t style, ch;
  } cases[] = {{0, 0x20}, {1, 0xB3}, {3, 0xB3}, {6, 0xB3}, {8, 0xB3},  {2, 0xBA}, {4, 0xBA},
               {7, 0xBA}, {9, 0xBA}, {5, 5},    {10, 10},  {200, 200}, {255, 255}};
  uint8_t col = 1;
  for (const auto& c : cases) {
    DrawColumnLine(console_, col, 3, 3, 14, 1, c.style);
    EXPECT_EQ(pc::CellChar(col, 3), c.ch) << "style " << int(c.style);
    ++col;
  }
}

TEST_F(FramesTest, DrawColumnLineCoversTheRowsEitherWayRound) {
  PaintPattern();
  auto before = VideoBytes();
  DrawColumnLine(console_, 5, 10, 7, 14, 1, 2);
  EXPECT_EQ(ChangedCells(before), (std::vector<Cell>{{5, 7}, {5, 8}, {5, 9}, {5, 10}}));
  for (int line = 7; line <= 10; ++line) EXPECT_EQ(ScreenAttr(5, line), 0x1E);

  before = VideoBytes();
  DrawColumnLine(console_, 6, 7, 10, 14, 1, 2);
  EXPECT_EQ(ChangedCells(before), (std::vector<Cell>{{6, 7}, {6, 8}, {6, 9}, {6, 10}}));

  before = VideoBytes();
  DrawColumnLine(console_, 7, 12, 12, 14, 1, 2);
  EXPECT_EQ(ChangedCells(before), (std::vector<Cell>{{7, 12}}));
}

// Records the panel's corners at each presented step of GrowPanel.
struct Step {
  int left, top, right, bottom;
  bool operator==(const Step&) const = default;
};

struct RecordingBackend : pc::Backend {
  std::vector<Step> steps;
  std::vector<int> sleeps;
  void Present() override {
    Step s{0, 0, 0, 0};
    for (int line = 1; line <= 25 && s.top == 0; ++line)
      for (int col = 1; col <= 80; ++col)
        if (pc::CellChar(col, line) == 0xDA) {
          s.left = col;
          s.top = line;
          break;
        }
    if (s.top == 0) return;
    for (int col = s.left; col <= 80; ++col)
      if (pc::CellChar(col, s.top) == 0xBF) s.right = col;
    for (int line = s.top; line <= 25; ++line)
      if (pc::CellChar(s.left, line) == 0xC0) s.bottom = line;
    steps.push_back(s);
  }
  bool WaitInput(int) override { return false; }
  void Tone(uint16_t) override {}
  void Sleep(int ms) override { sleeps.push_back(ms); }
};

class GrowPanelTest : public ConsoleTest {
 protected:
  void TearDown() override { pc::SetBackend(nullptr); }
  RecordingBackend backend;
};

TEST_F(GrowPanelTest, WidePanelWidensOneColumnEachSidePerStep) {
  pc::SetBackend(&backend);
  GrowPanel(console_, 9, 16, 71, 19, 15, 4, 1);
  pc::SetBackend(nullptr);

  // 30 paused steps, then the last panel drawn at full size: 31 panels.
  ASSERT_EQ(backend.steps.size(), 30u);
  ASSERT_EQ(backend.sleeps.size(), 30u);
  for (int i = 0; i < 30; ++i) {
    EXPECT_EQ(backend.steps[i], (Step{39 - i, 16, std::min(42 + i, 71), 19})) << "step " << i;
    EXPECT_EQ(backend.sleeps[i], backend.sleeps[0]);
  }
  EXPECT_GT(backend.sleeps[0], 0);
  EXPECT_EQ(pc::M.clockMs, 30u * static_cast<unsigned>(backend.sleeps[0]));
  EXPECT_EQ(pc::CellChar(9, 16), 0xDA);
  EXPECT_EQ(pc::CellChar(71, 19), 0xD9);
  EXPECT_EQ(ScreenText(17, 10, 70), std::string(61, ' '));
  EXPECT_EQ(ScreenAttr(40, 18), 0x4F);
}

TEST_F(GrowPanelTest, NarrowPanelWidensTwoColumnsAndGrowsRows) {
  pc::SetBackend(&backend);
  GrowPanel(console_, 10, 5, 19, 14, 15, 4, 1);
  pc::SetBackend(nullptr);
  EXPECT_EQ(backend.steps, (std::vector<Step>{{13, 8, 16, 11}, {11, 7, 18, 12}, {10, 6, 19, 13}}));
  EXPECT_EQ(pc::CellChar(10, 5), 0xDA);
  EXPECT_EQ(pc::CellChar(19, 14), 0xD9);
}

TEST_F(GrowPanelTest, SmallPanelStartsFullAndEndsAfterOneStep) {
  pc::SetBackend(&backend);
  GrowPanel(console_, 10, 5, 12, 6, 15, 4, 1);
  pc::SetBackend(nullptr);
  EXPECT_EQ(backend.steps, (std::vector<Step>{{10, 5, 12, 6}}));
}

TEST_F(GrowPanelTest, GrowDelayWithoutCountMakesNoPause) {
  console_.GrowDelay = 0;
  GrowPanel(console_, 9, 16, 71, 19, 15, 4, 1);
  EXPECT_EQ(pc::M.clockMs, 0u);
  EXPECT_EQ(pc::CellChar(9, 16), 0xDA);
  EXPECT_EQ(pc::CellChar(71, 19), 0xD9);
}

}  // namespace
