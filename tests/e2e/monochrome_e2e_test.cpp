// Terminals without colours: the highlighted item of a pick list is shown in
// reverse video, the other items are not.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>

#include "tests/e2e/bbs_tree.h"
#include "tests/e2e/tmux_session.h"
#include "tests/support/temp_dir.h"

namespace {

// The SGR parameters in force where `text` starts on the screen captured
// with colours ("" when the text is not there).
std::set<std::string> SgrAt(const std::string& capture, const std::string& text) {
  const size_t found = capture.find(text);
  if (found == std::string::npos) return {"<not shown>"};
  const size_t lineStart = capture.rfind('\n', found);
  std::set<std::string> params;
  for (size_t at = lineStart == std::string::npos ? 0 : lineStart; at < found; ++at) {
    if (capture.compare(at, 2, "\x1b[") != 0) continue;
    const size_t end = capture.find('m', at);
    if (end == std::string::npos || end > found) break;
    std::istringstream s(capture.substr(at + 2, end - at - 2));
    for (std::string p; std::getline(s, p, ';');) {
      if (p.empty() || p == "0")
        params.clear();
      else if (p == "27")
        params.erase("7");
      else
        params.insert(p);
    }
    at = end;
  }
  return params;
}

bool Reverse(const std::string& capture, const std::string& text) {
  return SgrAt(capture, text).count("7") > 0;
}

using Env = std::map<std::string, std::string>;

class Monochrome : public ::testing::TestWithParam<Env> {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  }
};

TEST_P(Monochrome, ZubcfgMenuHighlightIsReverseVideo) {
  TempDir dir;
  TmuxSession cfg({BuildDir() + "/zubcfg"}, dir.path(), GetParam());
  ASSERT_TRUE(cfg.WaitFor("Allow 43/60 Line mode?")) << cfg.Screen();
  std::string screen = cfg.ScreenWithColours();
  EXPECT_TRUE(Reverse(screen, "Allow 43/60 Line mode?")) << screen;
  EXPECT_FALSE(Reverse(screen, "Top line forground")) << screen;
  cfg.Keys("Down");
  ASSERT_TRUE(cfg.WaitFor("Top line forground"));
  for (int tries = 0; tries < 50 && !Reverse(screen, "Top line forground"); ++tries)
    screen = cfg.ScreenWithColours();
  EXPECT_TRUE(Reverse(screen, "Top line forground")) << screen;
  EXPECT_FALSE(Reverse(screen, "Allow 43/60 Line mode?")) << screen;
  cfg.Keys("Escape");
  EXPECT_EQ(cfg.WaitExit(), 0);
}

TEST_P(Monochrome, ZubAreaChooserHighlightIsReverseVideo) {
  TempDir tree;
  MakeDirs(tree / "c/BBS");
  MakeDirs(tree / "c/FILES/UTIL");
  MakeDirs(tree / "c/FILES/GAMES");
  WriteFile(tree / "c/BBS/FILES.RA", FilesRa({AreaRecord("Utilities", "C:\\FILES\\UTIL\\", ""),
                                              AreaRecord("Games", "C:\\FILES\\GAMES\\", "")}));
  Env env = GetParam();
  env["ZUB_DRIVE_C"] = tree / "c";
  TmuxSession zub({BuildDir() + "/zub", "RA=C:\\BBS"}, tree.path(), env);
  ASSERT_TRUE(zub.WaitFor("Utilities")) << zub.Screen();
  ASSERT_TRUE(zub.WaitFor("Games")) << zub.Screen();
  const std::string screen = zub.ScreenWithColours();
  EXPECT_TRUE(Reverse(screen, "Utilities")) << screen;
  EXPECT_FALSE(Reverse(screen, "Games")) << screen;
  zub.Keys("Escape");
  EXPECT_EQ(zub.WaitExit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Terminals, Monochrome,
                         ::testing::Values(Env{{"NO_COLOR", "1"}}, Env{{"TERM", "xterm-mono"}},
                                           Env{{"TERM", "vt220"}}));

}  // namespace
