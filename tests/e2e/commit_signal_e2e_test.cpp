// A signal to end zub that comes during a save waits until the save is done;
// then zub ends by it, with the terminal restored.
#include <gtest/gtest.h>

#include <csignal>
#include <thread>

#include "tests/e2e/bbs_tree.h"
#include "tests/e2e/tmux_session.h"
#include "tests/support/temp_dir.h"

namespace {

class CommitSignal : public ::testing::TestWithParam<int> {};

TEST_P(CommitSignal, EndsZubOnlyOnceTheSaveIsDone) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  TempDir tree;
  MakeUtilitiesBoard(tree.path());
  WriteFile(tree / "c/FILES/UTIL/files.bbs",
            ListLine("OLDTOOL.ZIP", "An old tool") + ListLine("KEEP.ZIP", "Kept"));
  WriteFile(tree / "c/FILES/UTIL/OLDTOOL.ZIP", "old");
  WriteFile(tree / "c/FILES/UTIL/KEEP.ZIP", "keep");

  TmuxSession zub({BuildDir() + "/zub", "RA=C:\\BBS"}, tree.path(), {{"ZUB_DRIVE_C", tree / "c"}});
  ASSERT_TRUE(zub.WaitFor("Utilities")) << zub.Screen();
  zub.Keys("Enter");
  ASSERT_TRUE(zub.WaitFor("F1=Save F2=Del")) << zub.Screen();
  zub.Keys("F2");  // drop OLDTOOL.ZIP
  zub.Keys("F1");
  // The save waits at its question: the signal must not end it there.
  ASSERT_TRUE(zub.WaitFor("Purge OLDTOOL.ZIP from disk? >")) << zub.Screen();
  zub.Signal(GetParam());
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_TRUE(zub.Running());
  zub.Text("y");
  EXPECT_EQ(zub.WaitExit(), 128 + GetParam());
  const std::string list = ReadFile(tree / "c/FILES/UTIL/files.bbs");
  EXPECT_EQ(list.rfind("KEEP.ZIP      Kept", 0), 0u) << list;
  EXPECT_EQ(list.find("OLDTOOL"), std::string::npos) << list;
  EXPECT_FALSE(PathExists(tree / "c/FILES/UTIL/OLDTOOL.ZIP"));
  EXPECT_EQ(zub.PaneMode("#{alternate_on}#{mouse_any_flag}#{cursor_flag}"), "001");
}

INSTANTIATE_TEST_SUITE_P(Signals, CommitSignal, ::testing::Values(SIGTERM, SIGHUP, SIGINT));

}  // namespace
