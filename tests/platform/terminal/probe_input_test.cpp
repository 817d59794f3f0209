// Keys and mouse through a real terminal emulator into BIOS key bytes and
// the mouse driver.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/platform/terminal/tmux_probe.h"

namespace {

#define SKIP_WITHOUT_TMUX() \
  if (!TmuxProbe::Available()) GTEST_SKIP() << "tmux is not installed"

// The probe's line 2: "KEYS n=<count>: <the last bytes>".
struct KeyLog {
  int count = -1;
  std::vector<int> bytes;
};

KeyLog ReadLog(TmuxProbe& probe) {
  KeyLog log;
  const std::string line = probe.Line(2);
  if (line.rfind("KEYS n=", 0) != 0) return log;
  std::istringstream s(line.substr(7));
  char colon;
  s >> log.count >> colon;
  int b;
  while (s >> b) log.bytes.push_back(b);
  return log;
}

struct KeyCase {
  const char* keys;  // tmux key names
  std::vector<int> bytes;
};

const KeyCase kKeys[] = {
    {"F1", {0, 59}},      {"F10", {0, 68}},    {"F11", {0, 133}},     {"F12", {0, 134}},
    {"S-F1", {0, 84}},    {"S-F10", {0, 93}},  {"S-F11", {0, 135}},   {"S-F12", {0, 136}},
    {"C-F1", {0, 94}},    {"C-F10", {0, 103}}, {"C-F11", {0, 137}},   {"C-F12", {0, 138}},
    {"M-F1", {0, 104}},   {"M-F10", {0, 113}}, {"M-F11", {0, 139}},   {"M-F12", {0, 140}},
    {"Up", {0, 72}},      {"Down", {0, 80}},   {"Left", {0, 75}},     {"Right", {0, 77}},
    {"Home", {0, 71}},    {"End", {0, 79}},    {"PPage", {0, 73}},    {"NPage", {0, 81}},
    {"IC", {0, 82}},      {"DC", {0, 83}},     {"C-Left", {0, 115}},  {"C-Right", {0, 116}},
    {"C-Home", {0, 119}}, {"C-End", {0, 117}}, {"C-PPage", {0, 132}}, {"C-NPage", {0, 118}},
    {"BTab", {0, 15}},    {"M-q", {0, 16}},    {"M-p", {0, 25}},      {"M-a", {0, 30}},
    {"M-l", {0, 38}},     {"M-z", {0, 44}},    {"M-m", {0, 50}},      {"M-1", {0, 120}},
    {"M-8", {0, 127}},    {"M-9", {0, 128}},   {"M-0", {0, 129}},     {"M--", {0, 130}},
    {"M-=", {0, 131}},    {"C-a", {1}},        {"C-c", {3}},          {"C-q", {17}},
    {"C-s", {19}},        {"C-z", {26}},       {"'C-\\'", {28}},      {"BSpace", {8}},
    {"Enter", {13}},      {"Tab", {9}},        {"Escape", {27}},      {"z", {'z'}},
};

// Every key of the table, sent as tmux sends it, arrives as its bytes; the
// control keys raise no signal and stop nothing (the probe still runs).
TEST(ProbeKeys, ArriveAsBiosKeyBytes) {
  SKIP_WITHOUT_TMUX();
  TmuxProbe probe({"keys"}, "tmux-256color");
  ASSERT_TRUE(probe.WaitFor("KEYS n=0:")) << probe.Screen();
  int count = 0;
  for (const KeyCase& k : kKeys) {
    probe.Keys(k.keys);
    count += static_cast<int>(k.bytes.size());
    ASSERT_TRUE(probe.WaitFor("KEYS n=" + std::to_string(count) + ":")) << k.keys << "\n" << probe.Screen();
    const KeyLog log = ReadLog(probe);
    ASSERT_GE(log.bytes.size(), k.bytes.size());
    const std::vector<int> last(log.bytes.end() - static_cast<long>(k.bytes.size()), log.bytes.end());
    EXPECT_EQ(last, k.bytes) << k.keys;
  }
}

TEST(ProbeKeys, TypedCharactersOfOtherAlphabets) {
  SKIP_WITHOUT_TMUX();
  TmuxProbe probe({"keys"}, "tmux-256color");
  ASSERT_TRUE(probe.WaitFor("KEYS n=0:"));
  probe.Literal("\xc3\xa9\xe2\x82\xac\xc3\x9f");  // é € ß: € has no PC code
  ASSERT_TRUE(probe.WaitFor("KEYS n=2:")) << probe.Screen();
  probe.Literal("!");
  ASSERT_TRUE(probe.WaitFor("KEYS n=3:"));
  EXPECT_EQ(ReadLog(probe).bytes, (std::vector<int>{0x82, 0xE1, '!'}));
}

std::string Sgr(int button, int col, int row, bool release = false) {
  return "\x1b[<" + std::to_string(button) + ";" + std::to_string(col) + ";" + std::to_string(row) +
         (release ? "m" : "M");
}

// The probe's line 3 shows "MOUSE x=.. y=.. b=.. L=.. R=.. W=..": the
// position and buttons of function 3, the presses counted by function 5 and
// the wheel's notches added up.
TEST(ProbeMouse, ReportsDriveTheMouseDriver) {
  SKIP_WITHOUT_TMUX();
  TmuxProbe probe({"keys"}, "tmux-256color");
  ASSERT_TRUE(probe.WaitFor("MOUSE x=320 y=100 b=0 L=0 R=0")) << probe.Screen();
  EXPECT_EQ(probe.Display("#{mouse_any_flag}#{mouse_sgr_flag}"), "11");
  probe.Bytes(Sgr(35, 40, 13));  // the first report only tells where the pointer is
  probe.Bytes(Sgr(35, 42, 12));  // two cells right, one up
  ASSERT_TRUE(probe.WaitFor("MOUSE x=336 y=92 b=0")) << probe.Screen();
  probe.Bytes(Sgr(65, 42, 12));  // a wheel notch down: the pointer stays
  ASSERT_TRUE(probe.WaitFor("MOUSE x=336 y=92 b=0 L=0 R=0 W=1")) << probe.Screen();
  probe.Bytes(Sgr(64, 42, 12) + Sgr(64, 42, 12));  // two notches up
  ASSERT_TRUE(probe.WaitFor("W=-1")) << probe.Screen();
  probe.Bytes(Sgr(0, 42, 12));
  ASSERT_TRUE(probe.WaitFor("b=1 L=1 R=0")) << probe.Screen();
  probe.Bytes(Sgr(0, 42, 12, true));
  ASSERT_TRUE(probe.WaitFor("b=0 L=1 R=0")) << probe.Screen();
  // A click of the right button that comes in as one read still shows.
  probe.Bytes(Sgr(2, 42, 12) + Sgr(2, 42, 12, true));
  ASSERT_TRUE(probe.WaitFor("L=1 R=1")) << probe.Screen();
  probe.Bytes(Sgr(32, 43, 12));  // a drag with the left button: motion only
  ASSERT_TRUE(probe.WaitFor("MOUSE x=344 y=92")) << probe.Screen();
  EXPECT_EQ(ReadLog(probe).count, 0);  // no key came of it
}

TEST(ProbeMouse, CursorFollowsTheMachine) {
  SKIP_WITHOUT_TMUX();
  TmuxProbe probe({"keys"}, "tmux-256color");
  ASSERT_TRUE(probe.WaitFor("KEYS n=0:"));
  EXPECT_EQ(probe.Display("#{cursor_x},#{cursor_y},#{cursor_flag}"), "4,9,1");
  probe.Keys("H");  // start 14, end 0: hidden
  ASSERT_TRUE(probe.WaitFor("KEYS n=1:"));
  EXPECT_EQ(probe.Display("#{cursor_flag}"), "0");
  probe.Keys("B");  // the half block
  ASSERT_TRUE(probe.WaitFor("KEYS n=2:"));
  EXPECT_EQ(probe.Display("#{cursor_x},#{cursor_y},#{cursor_flag}"), "4,9,1");
}

}  // namespace
