// zub on terminals of 80x24 and larger, in tmux: every screen is whole,
// and on a wide one a file's long line is seen and edited whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/e2e/bbs_tree.h"
#include "tests/e2e/tmux_session.h"
#include "tests/support/temp_dir.h"

namespace {

// A line whose description goes on 33 columns past the 47.
constexpr const char* kLongLine =
    "WWCALC10.ZIP  Windows calculator with a paper tape and memories, shareware From WilsonWinWare.";

class WideScreenEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    MakeUtilitiesAndGamesBoard(tree.path());
    WriteFile(tree / "c/LISTS/UTIL/files.bbs", std::string(kLongLine) + "\r\n" + ListLine("FOO.ZIP", "foo"));
    WriteFile(tree / "c/FILES/UTIL/WWCALC10.ZIP", "calc");
    WriteFile(tree / "c/FILES/UTIL/FOO.ZIP", "foo");
  }

  std::unique_ptr<TmuxSession> StartZub(int cols, int lines) {
    std::map<std::string, std::string> env{{"ZUB_DRIVE_C", tree / "c"}, {"ZUB_CLOCK", "2026-12-20 10:30:00"}};
    return std::make_unique<TmuxSession>(std::vector<std::string>{BuildDir() + "/zub", "RA=C:\\BBS"},
                                         tree.path(), env, cols, lines);
  }

  TempDir tree;
};

TEST_F(WideScreenEndToEnd, EveryScreenIsWholeAtEverySize) {
  struct Size {
    int cols, lines;
  };
  for (const Size size : {Size{80, 24}, Size{100, 30}, Size{132, 50}, Size{200, 60}}) {
    SCOPED_TRACE(std::to_string(size.cols) + "x" + std::to_string(size.lines));
    auto zub = StartZub(size.cols, size.lines);
    ASSERT_TRUE(zub->WaitFor("Escape to Quit")) << zub->Screen();
    EXPECT_NE(zub->Screen().find("Games"), std::string::npos) << zub->Screen();
    zub->Keys("Enter");
    ASSERT_TRUE(zub->WaitFor("F1=Save F2=Del")) << zub->Screen();
    // The position readout at the right end of the last line (" 1/2 ",
    // its last blank kept off by the capture).
    const std::string last = zub->Line(size.lines);
    EXPECT_EQ(last, std::string(static_cast<size_t>(size.cols - 5), ' ') + " 1/2") << zub->Screen();
    // The row shows as much of the line as the field reaches: all of it
    // from 132 columns on.
    const std::string text = std::string(kLongLine).substr(14);
    const size_t width = static_cast<size_t>(size.cols - 33);
    EXPECT_EQ(zub->Line(3).substr(31), text.substr(0, width)) << zub->Screen();
    // The help window opens whole and closes again.
    zub->Keys("F10");
    ASSERT_TRUE(zub->WaitFor(">>>Any Key Continues<<<")) << zub->Screen();
    EXPECT_NE(zub->Screen().find("This Quick-Help screen"), std::string::npos) << zub->Screen();
    zub->Keys("Enter");
    ASSERT_TRUE(zub->WaitGone(">>>Any Key Continues<<<")) << zub->Screen();
    // The question on leaving after a change, then the chooser again.
    zub->Text("x");
    zub->Keys("Escape");
    ASSERT_TRUE(zub->WaitFor("Abandon")) << zub->Screen();
    zub->Text("y");
    ASSERT_TRUE(zub->WaitFor("Escape to Quit")) << zub->Screen();
    zub->Keys("Escape");
    EXPECT_EQ(zub->WaitExit(), 0);
  }
}

TEST_F(WideScreenEndToEnd, ALongLineIsEditedAtItsEndAndSavedWhole) {
  auto zub = StartZub(132, 50);
  ASSERT_TRUE(zub->WaitFor("Escape to Quit")) << zub->Screen();
  zub->Keys("Enter");
  ASSERT_TRUE(zub->WaitFor("WilsonWinWare.")) << zub->Screen();
  zub->Keys("End");
  zub->Text(" 2.0");
  ASSERT_TRUE(zub->WaitFor("WilsonWinWare. 2.0")) << zub->Screen();
  zub->Keys("F1");
  ASSERT_TRUE(zub->WaitFor("Escape to Quit")) << zub->Screen();
  zub->Keys("Escape");
  EXPECT_EQ(zub->WaitExit(), 0);
  EXPECT_EQ(ReadFile(tree / "c/LISTS/UTIL/files.bbs"),
            std::string(kLongLine) + " 2.0\r\n" + ListLine("FOO.ZIP", "foo"));
}

}  // namespace

namespace {

TEST_F(WideScreenEndToEnd, ANarrowedTerminalNamesTheColumnsTheScreenHas) {
  auto zub = StartZub(132, 50);
  ASSERT_TRUE(zub->WaitFor("Escape to Quit")) << zub->Screen();
  zub->Resize(100, 50);
  ASSERT_TRUE(zub->WaitFor("Terminal too small: 132 columns x 50 lines needed")) << zub->Screen();
  zub->Keys("Escape");
  EXPECT_EQ(zub->WaitExit(), 0);
}

}  // namespace
