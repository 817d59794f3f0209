// How zub and zubcfg start and end on terminals of different kinds: no full
// screen to run on, no alternate screen, a run-time error report.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/e2e/bbs_tree.h"
#include "tests/e2e/tmux_session.h"
#include "tests/support/temp_dir.h"

namespace {

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

struct NoScreenCase {
  const char* program;
  const char* term;
  const char* message;
  friend void PrintTo(const NoScreenCase& c, std::ostream* os) { *os << c.program << " TERM=" << c.term; }
};

class NoFullScreen : public ::testing::TestWithParam<NoScreenCase> {};

TEST_P(NoFullScreen, SaysWhyAndEndsWithTwo) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  const NoScreenCase& c = GetParam();
  TempDir dir;
  TmuxSession s({BuildDir() + "/" + c.program}, dir.path(), {{"TERM", c.term}});
  EXPECT_EQ(s.WaitExit(), 2);
  EXPECT_TRUE(s.WaitFor(c.message)) << s.Screen();
  EXPECT_EQ(s.Line(1), c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, NoFullScreen,
    ::testing::Values(
        NoScreenCase{"zub", "dumb", "zub: the terminal type 'dumb' cannot show a full screen"},
        NoScreenCase{"zub", "nosuchterm", "zub: the terminal type 'nosuchterm' cannot show a full screen"},
        NoScreenCase{"zub", "", "zub: the terminal type is not set (TERM is empty)"},
        NoScreenCase{"zubcfg", "dumb", "zubcfg: the terminal type 'dumb' cannot show a full screen"},
        NoScreenCase{"zubcfg", "", "zubcfg: the terminal type is not set (TERM is empty)"}),
    [](const ::testing::TestParamInfo<NoScreenCase>& p) {
      return std::string(p.param.program) + "_" + (*p.param.term != '\0' ? p.param.term : "empty");
    });

class TerminalEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    MakeUtilitiesBoard(tree.path());
  }
  std::unique_ptr<TmuxSession> StartZub(const std::string& term) {
    std::map<std::string, std::string> env{{"ZUB_DRIVE_C", tree / "c"}};
    if (!term.empty()) env["TERM"] = term;
    return std::make_unique<TmuxSession>(std::vector<std::string>{BuildDir() + "/zub", "RA=C:\\BBS"},
                                         tree.path(), env, 80, 30);
  }
  TempDir tree;
};

// Where the terminal has no alternate screen, the exit screen already shown
// is the one that stays: it is not written a second time.
TEST_F(TerminalEnd, WithoutAnAlternateScreenTheExitScreenIsDrawnOnce) {
  for (const char* term : {"linux", "vt220"}) {
    SCOPED_TRACE(term);
    auto zub = StartZub(term);
    ASSERT_TRUE(zub->WaitFor("Utilities")) << zub->Screen();
    zub->Keys("Escape");
    ASSERT_EQ(zub->WaitExit(), 0);
    const std::string all = zub->ScreenAndHistory();
    EXPECT_EQ(Count(all, "Thank you for using ZUB File Editor!"), 1) << all;
    EXPECT_EQ(zub->PaneMode("#{cursor_y}"), "19");  // where the exit screen leaves the cursor
  }
}

// A run-time error report comes on a fresh line below the last screen (25
// lines here, on a terminal of 30), never over it.
// zub reports its file faults on its own screens; a fault it does not test
// for comes from the file services, here from the terminal layer's own test
// program.
TEST_F(TerminalEnd, TheRunTimeErrorReportComesBelowTheLastScreen) {
  for (const char* term : {"", "linux"}) {
    SCOPED_TRACE(term);
    std::map<std::string, std::string> env;
    if (*term != '\0') env["TERM"] = term;
    TmuxSession probe({BuildDir() + "/tests/terminal_probe/terminal_probe", "keys"}, tree.path(), env, 80,
                      30);
    ASSERT_TRUE(probe.WaitFor("KEYS n=0:")) << probe.Screen();
    probe.Text("E");
    ASSERT_EQ(probe.WaitExit(), 101);
    ASSERT_TRUE(probe.WaitFor("Runtime error 101 at ")) << probe.Screen();
    EXPECT_EQ(probe.Line(26).rfind("Runtime error 101 at ", 0), 0u) << probe.Screen();
  }
}

// A zub.key cut short is said on line 2; zub goes on with its built-in
// colours.
TEST_F(TerminalEnd, ASettingsFileCutShortIsSaidAndZubGoesOn) {
  WriteFile(tree / "c/BBS/zub.key", std::string(20, '\x01'));  // shorter than one record
  auto zub = StartZub("");
  ASSERT_TRUE(zub->WaitFor("Z U B . K E Y   I S   C U T   S H O R T")) << zub->Screen();
  zub->Keys("Escape");
  EXPECT_EQ(zub->WaitExit(), 0);
}

}  // namespace
