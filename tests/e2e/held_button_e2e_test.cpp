// A mouse press whose release never comes: zub still reads keys, and the
// button's repeat stops once no report has come for a second. Each test
// waits for what it shows, with bounds far beyond what zub needs.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "tests/e2e/bbs_tree.h"
#include "tests/e2e/tmux_session.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr const char* kChooserLine =
    "  Use the cursor keys to choose the file area you wish to edit  Escape to Quit";

class HeldButton : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    MakeUtilitiesBoard(tree.path());
    std::string list;
    for (int i = 1; i <= 500; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "F%05d.ZIP", i);
      WriteFile(tree / ("c/FILES/UTIL/" + std::string(name)), "x");
      list += ListLine(name, "File number " + std::to_string(i));
    }
    WriteFile(tree / "c/FILES/UTIL/files.bbs", list);
    zub = std::make_unique<TmuxSession>(std::vector<std::string>{BuildDir() + "/zub", "RA=C:\\BBS"},
                                        tree.path(),
                                        std::map<std::string, std::string>{{"ZUB_DRIVE_C", tree / "c"}});
    ASSERT_TRUE(zub->WaitFor(kChooserLine)) << zub->Screen();
    zub->Keys("Enter");
    ASSERT_TRUE(zub->WaitFor("F00001.ZIP")) << zub->Screen();
  }

  TempDir tree;
  std::unique_ptr<TmuxSession> zub;
};

// Reports of the right button held at one cell (a drag that does not move)
// keep coming, so the button never times out: the test waits for what a
// key does, not for a guess of how long zub takes.
TEST_F(HeldButton, AKeyIsReadWhileTheButtonIsHeld) {
  zub->Bytes("\x1b[<2;10;10M");  // the right button pages down, again and again
  ASSERT_TRUE(zub->WaitGone("F00001.ZIP")) << zub->Screen();
  zub->Keys("C-Home");  // back to the first entry
  bool top = false;
  for (int i = 0; i < 100 && !top; ++i) {
    zub->Bytes("\x1b[<34;10;10M");
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    top = zub->Screen().find("F00001.ZIP") != std::string::npos;
  }
  EXPECT_TRUE(top) << zub->Screen();
  zub->Keys("Escape");
  EXPECT_TRUE(zub->WaitFor(kChooserLine)) << zub->Screen();
  zub->Keys("Escape");
  EXPECT_EQ(zub->WaitExit(), 0);
}

// The screen once it has stopped changing: the same in captures 100 ms
// apart for 800 ms, four times the button's repeat; empty when it never
// stops within 20 seconds.
std::string SettledScreen(TmuxSession& zub) {
  std::string last = zub.Screen();
  int same = 0;
  for (int i = 0; i < 200 && same < 8; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const std::string now = zub.Screen();
    same = now == last ? same + 1 : 0;
    last = now;
  }
  return same == 8 ? last : std::string();
}

// The highest file number on the screen.
int LastFileShown(const std::string& screen) {
  int last = 0;
  for (size_t at = screen.find(".ZIP"); at != std::string::npos; at = screen.find(".ZIP", at + 1))
    if (at >= 5 && screen[at - 6] == 'F') last = std::max(last, std::stoi(screen.substr(at - 5, 5)));
  return last;
}

// The button repeats every 200 ms (a page down each time) until a second
// has passed without a report: a handful of pages, nowhere near the end of
// the 25 pages. A repeat that went on would page to the end and settle there.
TEST_F(HeldButton, TheRepeatStopsWhenNoReportComesForASecond) {
  zub->Bytes("\x1b[<2;10;10M");  // the right button pages down
  ASSERT_TRUE(zub->WaitGone("F00001.ZIP")) << zub->Screen();
  const std::string settled = SettledScreen(*zub);
  ASSERT_FALSE(settled.empty()) << "the screen never stopped changing: " << zub->Screen();
  EXPECT_GT(LastFileShown(settled), 20) << settled;
  EXPECT_LE(LastFileShown(settled), 200) << "paged on past a second: " << settled;
  zub->Keys("Escape");
  EXPECT_TRUE(zub->WaitFor(kChooserLine)) << zub->Screen();
}

}  // namespace
