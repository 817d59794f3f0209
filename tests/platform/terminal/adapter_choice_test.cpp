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
                         testing::Values(ChoiceCase{true, false, 25, Adapter::Cga, false},
                                         ChoiceCase{true, false, 42, Adapter::Cga, false},
                                         ChoiceCase{true, false, 43, Adapter::Ega, false},
                                         ChoiceCase{true, false, 49, Adapter::Ega, false},
                                         ChoiceCase{true, false, 50, Adapter::Vga, false},
                                         ChoiceCase{true, false, 120, Adapter::Vga, false},
                                         ChoiceCase{false, false, 25, Adapter::Mda, true},
                                         ChoiceCase{true, true, 25, Adapter::Mda, true},
                                         ChoiceCase{true, true, 43, Adapter::Ega, true},
                                         ChoiceCase{false, false, 60, Adapter::Vga, true}));

TEST(AdapterChoiceMouse, MousePresentWhenTheTerminalReportsOne) {
  TerminalTraits t;
  t.mouse = true;
  EXPECT_TRUE(AdapterFor(t).mousePresent);
  t.mouse = false;
  EXPECT_FALSE(AdapterFor(t).mousePresent);
}

}  // namespace
