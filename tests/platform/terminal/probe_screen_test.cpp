// What the terminal shows, read back through a real terminal emulator.
#include <gtest/gtest.h>

#include <string>

#include "platform/charset/cp437.h"
#include "tests/platform/terminal/tmux_probe.h"

namespace {

#define SKIP_WITHOUT_TMUX() \
  if (!TmuxProbe::Available()) GTEST_SKIP() << "tmux is not installed"

constexpr int kGridCells = 24 * 80;
// The terminal's colour number of each PC colour (red and blue swapped).
constexpr int kAnsi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
constexpr int kGridPages = (256 * 128 + kGridCells - 1) / kGridCells;

// The colours a cell shows, with reverse video undone.
struct Seen {
  int fg, bg;
  bool bold;
};

Seen Effective(const CapturedCell& c) {
  if (c.reverse) return {c.bg, c.fg, c.bold};
  return {c.fg, c.bg, c.bold};
}

class GridTest : public testing::TestWithParam<const char*> {};

// Every character in every colour pair, page by page: the right glyph in
// the right colours in every cell.
TEST_P(GridTest, EveryCharacterInEveryColourPair) {
  SKIP_WITHOUT_TMUX();
  const std::string term = GetParam();
  const bool sixteen = term != "screen";
  TmuxProbe probe({"grid"}, term);
  for (int page = 0; page < kGridPages; ++page) {
    const std::string label = "PAGE " + std::to_string(page) + " OF " + std::to_string(kGridPages);
    ASSERT_TRUE(probe.WaitFor(label)) << probe.Screen();
    const CapturedScreen screen = probe.Cells();
    ASSERT_GE(screen.size(), 25u);
    int wrong = 0;
    for (int k = 0; k < kGridCells && wrong < 5; ++k) {
      const int i = page * kGridCells + k;
      if (i >= 256 * 128) break;
      const auto ch = static_cast<uint8_t>(i & 0xFF);
      const auto attr = static_cast<uint8_t>(i >> 8);
      const auto& row = screen[static_cast<size_t>(k / 80)];
      ASSERT_EQ(row.size(), 80u) << "line " << k / 80 + 1;
      const CapturedCell& cell = row[static_cast<size_t>(k % 80)];
      const Seen seen = Effective(cell);
      const int fg = kAnsi[attr & 0x0F];
      const int bg = kAnsi[(attr >> 4) & 0x07];
      const bool ok = cell.ch == charset::kCp437Glyph[ch] && seen.bg == bg && !cell.blink &&
                      (sixteen ? seen.fg == fg && !seen.bold : seen.fg == (fg & 7) && seen.bold == (fg >= 8));
      if (!ok) {
        ++wrong;
        ADD_FAILURE() << "character " << int{ch} << " in attribute " << int{attr} << " shows U+" << std::hex
                      << static_cast<uint32_t>(cell.ch) << std::dec << " fg " << seen.fg << " bg " << seen.bg
                      << " bold " << seen.bold;
      }
    }
    ASSERT_EQ(wrong, 0) << "page " << page;
    probe.Keys("Space");
  }
  EXPECT_TRUE(probe.WaitFor("GRID DONE"));
}

// 256 colours (shown in the first sixteen), and eight colours with bright
// foregrounds as bold and 63 usable pairs.
INSTANTIATE_TEST_SUITE_P(Terminals, GridTest, testing::Values("tmux-256color", "screen"),
                         [](const testing::TestParamInfo<const char*>& p) {
                           return std::string(p.param) == "screen" ? "EightColours" : "SixteenColours";
                         });

std::u32string Glyphs(const std::string& bytes) {
  std::u32string s;
  for (unsigned char b : bytes) s += charset::kCp437Glyph[b];
  return s;
}

std::u32string RowText(const CapturedScreen& screen, int line, size_t count) {
  std::u32string s;
  const auto& row = screen[static_cast<size_t>(line - 1)];
  for (size_t i = 0; i < count && i < row.size(); ++i) s += row[i].ch;
  return s;
}

// Escape sequences and control bytes in video memory (as a description in a
// FILES.BBS may hold them) are shown as their glyphs and do nothing.
TEST(EscapeTest, SequencesInVideoMemoryShowAsGlyphs) {
  SKIP_WITHOUT_TMUX();
  TmuxProbe probe({"escape"}, "tmux-256color");
  ASSERT_TRUE(probe.WaitFor("AFTER")) << probe.Screen();
  const std::string title = probe.Display("#{pane_title}");
  const CapturedScreen screen = probe.Cells();
  ASSERT_GE(screen.size(), 4u);
  const std::string line2 =
      "\x1b[2J\x1b[31mRED\x1b]0;pwned\x07\x1b[?1049l\x1b"
      "c\x1b[?1000h\r\nX\x0e\x0f\x08\x7f\x9b"
      "1m";
  const std::string line3 = "\x1b[H\x1b[1;1HOVER\x1b[?25l";
  EXPECT_EQ(RowText(screen, 1, 6), U"BEFORE");
  EXPECT_EQ(RowText(screen, 2, line2.size()), Glyphs(line2));
  EXPECT_EQ(RowText(screen, 3, line3.size()), Glyphs(line3));
  EXPECT_EQ(RowText(screen, 4, 5), U"AFTER");
  for (const CapturedCell& c : screen[1]) {
    EXPECT_EQ(c.fg, 7);
    EXPECT_EQ(c.bg, 0);
  }
  // Nothing of it reached the terminal: same title, still on the alternate
  // screen, the mouse still reported, the cursor still shown.
  EXPECT_NE(probe.Display("#{pane_title}"), "pwned");
  EXPECT_EQ(probe.Display("#{pane_title}"), title);
  EXPECT_EQ(probe.Display("#{alternate_on}"), "1");
  EXPECT_EQ(probe.Display("#{mouse_sgr_flag}"), "1");
  EXPECT_EQ(probe.Display("#{cursor_flag}"), "1");
}

TEST(AttributeTest, BlinkInColour) {
  SKIP_WITHOUT_TMUX();
  TmuxProbe probe({"attrs"}, "tmux-256color");
  ASSERT_TRUE(probe.WaitFor("ATTRS READY"));
  const CapturedScreen screen = probe.Cells();
  const CapturedCell& c = screen[6][0];  // COLOURBLINK, attribute CEh
  EXPECT_EQ(c.ch, U'C');
  EXPECT_TRUE(c.blink);
  EXPECT_EQ(c.fg, 11);  // yellow
  EXPECT_EQ(c.bg, 1);   // red
  EXPECT_FALSE(screen[0][0].blink);
}

// NO_COLOR gives the monochrome adapter, shown as a monochrome display
// shows its attributes, in the terminal's own colours.
TEST(AttributeTest, MonochromeDisplayWithNoColor) {
  SKIP_WITHOUT_TMUX();
  TmuxProbe probe({"attrs"}, "tmux-256color", 80, 25, {{"NO_COLOR", "1"}});
  ASSERT_TRUE(probe.WaitFor("ATTRS READY"));
  const CapturedScreen screen = probe.Cells();
  ASSERT_GE(screen.size(), 7u);
  struct Expect {
    int line;
    bool bold, underline, reverse, blink;
  };
  for (const Expect& e : {Expect{1, false, false, false, false}, Expect{2, true, false, false, false},
                          Expect{3, false, true, false, false}, Expect{4, false, false, true, false},
                          Expect{6, false, false, false, true}}) {
    const CapturedCell& c = screen[static_cast<size_t>(e.line - 1)][0];
    EXPECT_EQ(c.bold, e.bold) << "line " << e.line;
    EXPECT_EQ(c.underline, e.underline) << "line " << e.line;
    EXPECT_EQ(c.reverse, e.reverse) << "line " << e.line;
    EXPECT_EQ(c.blink, e.blink) << "line " << e.line;
    EXPECT_EQ(c.fg, -1) << "line " << e.line;
    EXPECT_EQ(c.bg, -1) << "line " << e.line;
  }
  for (const CapturedCell& c : screen[4]) EXPECT_EQ(c.ch, U' ');  // HIDDEN: black on black
}

}  // namespace
