// The PC a terminal stands for.
#include "platform/terminal/adapter_choice.h"

#include <gtest/gtest.h>

namespace {

using pc::Adapter;
using term::AdapterFor;
using term::TerminalTraits;

struct ChoiceCase {
  bool colours, noColor;
  int lines;
  Adapter adapter;
  bool monochrome;
};

class AdapterChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(AdapterChoice, FromColoursAndLines) {
  const ChoiceCase& c = GetParam();
  TerminalTraits t;
  t.colours = c.colours;
  t.noColor = c.noColor;
  t.lines = c.lines;
  const pc::MachineConfig m = AdapterFor(t);
  EXPECT_EQ(m.adapter, c.adapter);
  EXPECT_EQ(m.monochrome, c.monochrome);
}

INSTANTIATE_TEST_SUITE_P(Terminals, AdapterChoice,
                         testing::Values(ChoiceCase{true, false, 24, Adapter::Cga, false},
                                         ChoiceCase{true, false, 25, Adapter::Cga, false},
                                         ChoiceCase{true, false, 26, Adapter::Vga, false},
                                         ChoiceCase{true, false, 43, Adapter::Vga, false},
                                         ChoiceCase{true, false, 120, Adapter::Vga, false},
                                         ChoiceCase{false, false, 25, Adapter::Mda, true},
                                         ChoiceCase{true, true, 25, Adapter::Mda, true},
                                         ChoiceCase{true, true, 30, Adapter::Vga, true},
                                         ChoiceCase{false, false, 60, Adapter::Vga, true}));

TEST(AdapterChoiceMouse, MousePresentWhenTheTerminalReportsOne) {
  TerminalTraits t;
  t.mouse = true;
  EXPECT_TRUE(AdapterFor(t).mousePresent);
  t.mouse = false;
  EXPECT_FALSE(AdapterFor(t).mousePresent);
}

// The machine a terminal stands for: its text mode has 25 lines (24 on a
// terminal of 24), its big screen (the 8x8 font) every line the terminal
// has, and a mode set brings the text mode's lines back.
TEST(AdapterChoiceLines, TheScreenFollowsTheTerminalsLines) {
  struct Case {
    int terminal, text, big;
  };
  for (const Case c : {Case{24, 24, 24}, Case{25, 25, 25}, Case{30, 25, 30}, Case{50, 25, 50},
                       Case{60, 25, 60}, Case{150, 25, pc::kMaxLines}}) {
    SCOPED_TRACE(c.terminal);
    TerminalTraits t;
    t.lines = c.terminal;
    pc::Reset(AdapterFor(t));
    EXPECT_EQ(pc::ScreenLines(), c.text);
    pc::Registers font;
    font.ax = 0x1112;
    pc::VideoInterrupt(font);
    EXPECT_EQ(pc::ScreenLines(), c.big);
    pc::Registers mode;
    mode.ax = 0x0083;
    pc::VideoInterrupt(mode);
    EXPECT_EQ(pc::ScreenLines(), c.text);
  }
  pc::Reset(pc::MachineConfig{});
}

}  // namespace
