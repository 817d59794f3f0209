// Starting and ending on a terminal: no terminal, every way out, the size
// of the terminal.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "tests/platform/terminal/tmux_probe.h"
#include "tests/support/temp_dir.h"

namespace {

#define SKIP_WITHOUT_TMUX() \
  if (!TmuxProbe::Available()) GTEST_SKIP() << "tmux is not installed"

bool SttyHas(const std::string& stty, const std::string& flag) {
  std::istringstream s(stty);
  std::string word;
  while (s >> word)
    if (word == flag) return true;
  return false;
}

// The terminal as it was before the probe: normal screen, no mouse
// reports, the cursor shown, line discipline with signals, flow control,
// CR to NL, echo and line editing.
void ExpectRestored(TmuxProbe& probe) {
  EXPECT_EQ(probe.Display("#{alternate_on}"), "0");
  EXPECT_EQ(probe.Display("#{mouse_any_flag}#{mouse_button_flag}#{mouse_sgr_flag}"), "000");
  EXPECT_EQ(probe.Display("#{cursor_flag}"), "1");
  const std::string stty = probe.SttyAfter();
  for (const char* flag : {"isig", "icanon", "echo", "icrnl", "ixon"})
    EXPECT_TRUE(SttyHas(stty, flag)) << flag << "\n" << stty;
}

TEST(NoTerminal, MessageAndExitCodeTwo) {
  TempDir dir;
  const std::string out = dir / "out";
  // Neither input nor output a terminal.
  int status = std::system((ProbePath() + " keys </dev/null >" + out + " 2>&1").c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
  EXPECT_EQ(ReadFile(out), "terminal_probe: needs a terminal\n");
}

// Input from the terminal, output into a file: no terminal either.
TEST(NoTerminal, OutputRedirectedFromATerminal) {
  SKIP_WITHOUT_TMUX();
  TempDir dir;
  TmuxProbe probe({"keys"}, "tmux-256color", 80, 25, {}, dir / "out");
  EXPECT_EQ(probe.WaitExit(), 2);
  EXPECT_EQ(probe.Stderr(), "terminal_probe: needs a terminal\n");
  EXPECT_EQ(ReadFile(dir / "out"), "");
}

struct SignalCase {
  int sig;
  const char* name;
};

class SignalRestoreTest : public testing::TestWithParam<SignalCase> {};

// A signal from outside ends the program as the signal does, with the
// terminal restored first.
TEST_P(SignalRestoreTest, RestoresThenEndsBySignal) {
  SKIP_WITHOUT_TMUX();
  TmuxProbe probe({"keys"}, "tmux-256color");
  ASSERT_TRUE(probe.WaitFor("KEYS n=0:"));
  EXPECT_EQ(probe.Display("#{alternate_on}#{mouse_any_flag}"), "11");
  probe.Signal(GetParam().sig);
  EXPECT_EQ(probe.WaitExit(), 128 + GetParam().sig);
  ExpectRestored(probe);
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalRestoreTest,
                         testing::Values(SignalCase{SIGTERM, "Term"}, SignalCase{SIGHUP, "Hup"},
                                         SignalCase{SIGINT, "Int"}, SignalCase{SIGQUIT, "Quit"}),
                         [](const testing::TestParamInfo<SignalCase>& p) {
                           return std::string(p.param.name);
                         });

// The state letter of a process ('T' stopped), or 0.
char ProcessState(int pid) {
  const std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
  const size_t paren = stat.rfind(')');
  return paren != std::string::npos && paren + 2 < stat.size() ? stat[paren + 2] : 0;
}

bool WaitState(int pid, char state) {
  for (int i = 0; i < 250; ++i) {
    if (ProcessState(pid) == state) return true;
    usleep(20000);
  }
  return false;
}

// Stopped from outside (as a job of a shell, whose stop signals take
// effect), the program gives the terminal back; continued, it takes it
// again and paints its screen anew.
TEST(StopAndContinue, GivesTheTerminalBackWhileStopped) {
  SKIP_WITHOUT_TMUX();
  if (std::system("command -v bash >/dev/null 2>&1") != 0) GTEST_SKIP() << "no bash for job control";
  TmuxProbe probe({"keys"}, "tmux-256color", 80, 25, {}, "", true);
  ASSERT_TRUE(probe.WaitFor("KEYS n=0:")) << probe.Screen();
  probe.Signal(SIGTSTP);
  ASSERT_TRUE(WaitState(probe.Pid(), 'T'));
  EXPECT_EQ(probe.Display("#{alternate_on}#{mouse_any_flag}#{cursor_flag}"), "001");
  probe.Signal(SIGCONT);
  ASSERT_TRUE(probe.WaitFor("KEYS n=0:")) << probe.Screen();
  EXPECT_EQ(probe.Display("#{alternate_on}#{mouse_any_flag}"), "11");
  probe.Keys("a");
  EXPECT_TRUE(probe.WaitFor("KEYS n=1: 97")) << probe.Screen();
  probe.Keys("X");
  EXPECT_EQ(probe.WaitExit(), 7);
}

struct EndCase {
  const char* key;
  int code;
  const char* stderrStart;
  const char* name;
};

class WayOutTest : public testing::TestWithParam<EndCase> {};

TEST_P(WayOutTest, RestoresTheTerminal) {
  SKIP_WITHOUT_TMUX();
  const EndCase& c = GetParam();
  TmuxProbe probe({"keys"}, "tmux-256color");
  ASSERT_TRUE(probe.WaitFor("KEYS n=0:"));
  probe.Keys(c.key);
  EXPECT_EQ(probe.WaitExit(), c.code);
  EXPECT_EQ(probe.Stderr().rfind(c.stderrStart, 0), 0u) << probe.Stderr();
  ExpectRestored(probe);
}

INSTANTIATE_TEST_SUITE_P(Ends, WayOutTest,
                         testing::Values(EndCase{"X", 7, "", "ProgramEnd"},
                                         EndCase{"E", 101, "Runtime error 101 at ", "RuntimeError"},
                                         EndCase{"S", 128 + SIGSEGV, "", "Crash"}),
                         [](const testing::TestParamInfo<EndCase>& p) { return std::string(p.param.name); });

// A program's last screen stays on the terminal after a normal end, the
// next prompt coming at its cursor, as on the PC.
TEST(LastScreen, StaysAfterANormalEnd) {
  SKIP_WITHOUT_TMUX();
  TmuxProbe probe({"exit"}, "tmux-256color");
  ASSERT_EQ(probe.WaitExit(), 0);
  ExpectRestored(probe);
  ASSERT_TRUE(probe.WaitFor("FAREWELL")) << probe.Screen();
  const CapturedScreen screen = probe.Cells();
  int messageLine = -1;
  for (size_t i = 0; i < screen.size(); ++i)
    for (size_t c = 0; c + 1 < screen[i].size(); ++c)
      if (screen[i][c].ch == U'F' && screen[i][c + 1].ch == U'A') messageLine = static_cast<int>(i);
  ASSERT_GE(messageLine, 14);
  const auto& line = screen[static_cast<size_t>(messageLine)];
  EXPECT_EQ(line[29].fg, 11);  // yellow on red, as drawn
  EXPECT_EQ(line[29].bg, 1);
  EXPECT_EQ(line[39].ch, U'\u263A');
  EXPECT_EQ(screen[static_cast<size_t>(messageLine - 14)][0].ch, U'\u2591');  // line 1: the shade
  EXPECT_EQ(screen[static_cast<size_t>(messageLine - 14)][0].bg, 4);
  // The cursor went back up to line 20 of the screen.
  EXPECT_EQ(probe.Display("#{cursor_y}"), std::to_string(messageLine - 14 + 19));
}

TEST(LastScreen, NotAfterASignal) {
  SKIP_WITHOUT_TMUX();
  TmuxProbe probe({"keys"}, "tmux-256color");
  ASSERT_TRUE(probe.WaitFor("KEYS n=0:"));
  probe.Signal(SIGTERM);
  ASSERT_EQ(probe.WaitExit(), 128 + SIGTERM);
  EXPECT_EQ(probe.Screen().find("KEYS"), std::string::npos);
}

struct SizeCase {
  const char* term;
  int lines;
  const char* noColor;
  const char* firstLine;
  const char* name;
};

class TerminalAdapterTest : public testing::TestWithParam<SizeCase> {};

// The adapter the terminal stands for, and the 8x8 font's screen on it.
TEST_P(TerminalAdapterTest, FromTheTerminal) {
  SKIP_WITHOUT_TMUX();
  const SizeCase& c = GetParam();
  std::map<std::string, std::string> env;
  if (c.noColor != nullptr) env["NO_COLOR"] = c.noColor;
  TmuxProbe probe({"keys", "big"}, c.term, 80, c.lines, env);
  ASSERT_TRUE(probe.WaitFor("PROBE")) << probe.Screen();
  EXPECT_EQ(probe.Line(1), c.firstLine);
  const std::string lines = std::string(c.firstLine).substr(std::string(c.firstLine).find("lines=") + 6, 2);
  EXPECT_EQ(probe.Line(std::stoi(lines)), "LAST LINE");
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, TerminalAdapterTest,
    testing::Values(
        SizeCase{"tmux-256color", 25, nullptr, "PROBE mode=3 lines=25 vga=0 ega=0 mouse=1", "Cga"},
        SizeCase{"tmux-256color", 24, nullptr, "PROBE mode=3 lines=24 vga=0 ega=0 mouse=1", "Cga24"},
        SizeCase{"tmux-256color", 30, nullptr, "PROBE mode=3 lines=30 vga=1 ega=1 mouse=1", "Vga30"},
        SizeCase{"tmux-256color", 50, nullptr, "PROBE mode=3 lines=50 vga=1 ega=1 mouse=1", "Vga"},
        SizeCase{"tmux-256color", 60, nullptr, "PROBE mode=3 lines=60 vga=1 ega=1 mouse=1", "Bigger"},
        SizeCase{"tmux-256color", 25, "1", "PROBE mode=7 lines=25 vga=0 ega=0 mouse=1", "NoColor"},
        SizeCase{"tmux-256color", 50, "1", "PROBE mode=7 lines=50 vga=1 ega=1 mouse=1", "NoColorVga"},
        SizeCase{"tmux-256color", 25, "", "PROBE mode=3 lines=25 vga=0 ega=0 mouse=1", "EmptyNoColor"},
        SizeCase{"vt100", 25, nullptr, "PROBE mode=7 lines=25 vga=0 ega=0 mouse=0", "NoColours"}),
    [](const testing::TestParamInfo<SizeCase>& p) { return std::string(p.param.name); });

// Too small a terminal shows what it needs instead of the screen, takes no
// keys meanwhile, and the screen comes back when it is large enough. The
// machine follows the terminal down to 80 x 24.
TEST(TerminalSize, NoticeUntilLargeEnough) {
  SKIP_WITHOUT_TMUX();
  TmuxProbe probe({"keys"}, "tmux-256color");
  ASSERT_TRUE(probe.WaitFor("KEYS n=0:"));
  probe.Resize(70, 20);
  ASSERT_TRUE(probe.WaitFor("Terminal too small: 80 columns x 24 lines needed")) << probe.Screen();
  EXPECT_EQ(probe.Screen().find("PROBE"), std::string::npos);
  probe.Keys("a");
  probe.Resize(80, 23);
  ASSERT_TRUE(probe.WaitFor("Terminal too small")) << probe.Screen();
  probe.Resize(100, 30);
  ASSERT_TRUE(probe.WaitFor("PROBE mode=3")) << probe.Screen();
  EXPECT_EQ(probe.Screen().find("too small"), std::string::npos);
  EXPECT_EQ(probe.Line(2), "KEYS n=0:");
  EXPECT_EQ(probe.Line(25), "LAST LINE");
  EXPECT_EQ(probe.Display("#{cursor_x},#{cursor_y},#{cursor_flag}"), "4,9,1");
}

}  // namespace
