// A mouse press whose release never comes: zub still reads keys, and the
// button's repeat stops once no report has come for a second.
#include <gtest/gtest.h>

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

TEST_F(HeldButton, AKeyIsReadWhileTheButtonIsHeld) {
  zub->Bytes("\x1b[<0;10;10M");  // the left button pages up: at the top, nothing moves
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  zub->Keys("Escape");
  EXPECT_TRUE(zub->WaitFor(kChooserLine)) << zub->Screen();
  zub->Keys("Escape");
  EXPECT_EQ(zub->WaitExit(), 0);
}

TEST_F(HeldButton, TheRepeatStopsWhenNoReportComesForASecond) {
  zub->Bytes("\x1b[<2;10;10M");  // the right button pages down
  ASSERT_TRUE(zub->WaitGone("F00001.ZIP")) << zub->Screen();
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  const std::string settled = zub->Screen();
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  EXPECT_EQ(zub->Screen(), settled);
  EXPECT_EQ(settled.find("F00500.ZIP"), std::string::npos) << "paged to the end: " << settled;
  zub->Keys("Escape");
  EXPECT_TRUE(zub->WaitFor(kChooserLine)) << zub->Screen();
}

}  // namespace
