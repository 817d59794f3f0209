// zubcfg in a real terminal, and zub showing what it saved at its next start.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "tests/e2e/bbs_tree.h"
#include "tests/e2e/tmux_session.h"
#include "tests/support/temp_dir.h"

namespace {

// The SGR parameters in force where the first line of a capture begins.
std::set<std::string> FirstLineSgr(const std::string& capture) {
  std::set<std::string> params;
  size_t at = 0;
  while (capture.compare(at, 2, "\x1b[") == 0) {
    const size_t end = capture.find('m', at);
    if (end == std::string::npos) break;
    std::istringstream s(capture.substr(at + 2, end - at - 2));
    for (std::string p; std::getline(s, p, ';');) params.insert(p);
    at = end + 1;
  }
  return params;
}

TEST(ZubcfgEndToEnd, BannerColoursSavedAndShownByZub) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  TempDir tree;
  MakeDirs(tree / "c/BBS");
  MakeDirs(tree / "c/FILES/UTIL");
  WriteFile(tree / "c/BBS/FILES.RA", FilesRa({AreaRecord("Utilities", "C:\\FILES\\UTIL\\", "")}));
  std::string old(57, '\0');
  old[0] = 1;
  for (int i = 11; i < 57; ++i) old[static_cast<size_t>(i)] = static_cast<char>(i);
  WriteFile(tree / "c/BBS/zub.key", old);

  {
    TmuxSession cfg({BuildDir() + "/zubcfg"}, tree / "c/BBS", {});
    ASSERT_TRUE(cfg.WaitFor("Arrow keys/Enter select items, Esc Aborts")) << cfg.Screen();
    ASSERT_TRUE(cfg.WaitFor("Allow 43/60 Line mode?"));
    cfg.Keys("Down");
    ASSERT_TRUE(cfg.WaitFor("Top line forground")) << cfg.Screen();
    cfg.Keys("Enter");
    ASSERT_TRUE(cfg.WaitFor("LtMagenta")) << cfg.Screen();
    cfg.Keys("Down");  // Blue
    cfg.Keys("Enter");
    ASSERT_TRUE(cfg.WaitGone("LtMagenta")) << cfg.Screen();
    cfg.Keys("Down");
    cfg.Keys("Down");
    ASSERT_TRUE(cfg.WaitFor("Top line background")) << cfg.Screen();
    cfg.Keys("Enter");
    ASSERT_TRUE(cfg.WaitFor("Lt Gray")) << cfg.Screen();
    cfg.Keys("Down");
    cfg.Keys("Down");  // Green
    cfg.Keys("Enter");
    cfg.Keys("End");
    ASSERT_TRUE(cfg.WaitFor("Save new options")) << cfg.Screen();
    cfg.Keys("Enter");
    EXPECT_EQ(cfg.WaitExit(), 0);
  }
  const std::string saved = ReadFile(tree / "c/BBS/zub.key");
  ASSERT_EQ(saved.size(), 57u);
  EXPECT_EQ(saved[1], 1);  // Blue
  EXPECT_EQ(saved[2], 2);  // Green
  EXPECT_EQ(saved.substr(11), old.substr(11));

  TmuxSession zub({BuildDir() + "/zub", "RA=C:\\BBS"}, tree.path(), {{"ZUB_DRIVE_C", tree / "c"}});
  ASSERT_TRUE(zub.WaitFor("ZUB File Editor VERSION 2.0")) << zub.Screen();
  const auto sgr = FirstLineSgr(zub.ScreenWithColours());
  EXPECT_TRUE(sgr.count("34")) << "blue foreground";
  EXPECT_TRUE(sgr.count("42")) << "green background";
  zub.Keys("Escape");
  EXPECT_EQ(zub.WaitExit(), 0);
}

// A resize in the middle of a choice: the title screen, the menu and the
// chooser come back at the new size on the same items, and the choice made
// then is saved.
TEST(ZubcfgEndToEnd, AResizeInAChooserKeepsTheChoiceGoing) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  TmuxSession cfg({BuildDir() + "/zubcfg"}, dir.path(), {}, 80, 24);
  ASSERT_TRUE(cfg.WaitFor("Allow 43/60 Line mode?")) << cfg.Screen();
  cfg.Keys("Down");
  ASSERT_TRUE(cfg.WaitFor("Top line forground")) << cfg.Screen();
  cfg.Keys("Enter");
  ASSERT_TRUE(cfg.WaitFor("LtMagenta")) << cfg.Screen();
  cfg.Keys("Down");  // Blue
  cfg.Resize(132, 50);
  ASSERT_TRUE(cfg.WaitFor("Configuration Editor Ver 1.0")) << cfg.Screen();
  EXPECT_NE(cfg.Screen().find("Top line forground"), std::string::npos) << cfg.Screen();
  EXPECT_NE(cfg.Screen().find("LtMagenta"), std::string::npos) << cfg.Screen();
  cfg.Keys("Down");  // Green
  cfg.Keys("Enter");
  ASSERT_TRUE(cfg.WaitGone("LtMagenta")) << cfg.Screen();
  cfg.Resize(70, 20);
  ASSERT_TRUE(cfg.WaitFor("Terminal too small: 80 columns x 24 lines needed")) << cfg.Screen();
  cfg.Resize(100, 30);
  ASSERT_TRUE(cfg.WaitFor("Allow 43/60 Line mode?")) << cfg.Screen();  // a pass starts at item 1
  cfg.Keys("End");
  ASSERT_TRUE(cfg.WaitFor("Save new options")) << cfg.Screen();
  cfg.Keys("Enter");
  EXPECT_EQ(cfg.WaitExit(), 0);
  const std::string saved = ReadFile(dir / "zub.key");
  ASSERT_EQ(saved.size(), 57u);
  EXPECT_EQ(saved[1], 2);  // Green
}

TEST(ZubcfgEndToEnd, EscEndsWithoutWriting) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  TmuxSession cfg({BuildDir() + "/zubcfg"}, dir.path(), {});
  ASSERT_TRUE(cfg.WaitFor("Allow 43/60 Line mode?")) << cfg.Screen();
  cfg.Keys("Enter");
  ASSERT_TRUE(cfg.WaitFor("NO!")) << cfg.Screen();
  cfg.Keys("Escape");
  EXPECT_EQ(cfg.WaitExit(), 0);
  EXPECT_FALSE(PathExists(dir / "zub.key"));
  EXPECT_EQ(cfg.PaneMode("#{mouse_any_flag}#{cursor_flag}"), "01");
}

}  // namespace
