// Finding a file in every area from the area chooser, in a real terminal:
// Ctrl-F lists the matches of all areas, Enter opens the area at the file,
// Ctrl-L opens the next match, and a text found nowhere says so. Nothing on
// the board changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "tests/e2e/bbs_tree.h"
#include "tests/e2e/tmux_session.h"
#include "tests/support/temp_dir.h"

namespace {

class BoardFindEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    MakeDirs(tree / "c/BBS");
    MakeDirs(tree / "c/FILES/UTIL");
    MakeDirs(tree / "c/FILES/GAMES");
    WriteFile(tree / "c/BBS/FILES.RA", FilesRa({AreaRecord("Utilities", "C:\\FILES\\UTIL\\", ""),
                                                AreaRecord("Games", "C:\\FILES\\GAMES\\", "")}));
    std::string util;
    for (int i = 1; i <= 40; ++i)
      util += ListLine("U" + std::to_string(i) + ".ZIP", "Tool number " + std::to_string(i));
    util += ListLine("QEDIT.ZIP", "Quick text EDITOR") + "              an editor for DOS and OS/2\r\n";
    util += ListLine("GONE.ZIP", "An old editor, gone");
    WriteFile(tree / "c/FILES/UTIL/FILES.BBS", util);
    for (int i = 1; i <= 40; ++i) WriteFile(tree / ("c/FILES/UTIL/U" + std::to_string(i) + ".ZIP"), "u");
    WriteFile(tree / "c/FILES/UTIL/QEDIT.ZIP", "q");
    WriteFile(tree / "c/FILES/GAMES/FILES.BBS", ListLine("CHESS.ZIP", "Chess with a board editor"));
    WriteFile(tree / "c/FILES/GAMES/CHESS.ZIP", "c");
    WriteFile(tree / "c/FILES/GAMES/EDITOR.EXE", "not listed");
    before = ReadFile(tree / "c/FILES/UTIL/FILES.BBS");
    zub = std::make_unique<TmuxSession>(
        std::vector<std::string>{BuildDir() + "/zub", "RA=C:\\BBS"}, tree.path(),
        std::map<std::string, std::string>{{"ZUB_DRIVE_C", tree / "c"},
                                           {"ZUB_CLOCK", "2026-12-20 10:30:00"}});
    ASSERT_TRUE(zub->WaitFor("Escape to Quit")) << zub->Screen();
  }

  void FindInChooser(const std::string& text) {
    zub->Keys("C-f");
    ASSERT_TRUE(zub->WaitFor("Find text in every area >")) << zub->Screen();
    zub->Text(text);
    zub->Keys("Enter");
  }

  TempDir tree;
  std::string before;
  std::unique_ptr<TmuxSession> zub;
};

TEST_F(BoardFindEndToEnd, ListsTheMatchesOfEveryAreaAndOpensOne) {
  FindInChooser("editor");
  ASSERT_TRUE(zub->WaitFor("4 files  Enter opens its area at the file")) << zub->Screen();
  const std::string screen = zub->Screen();
  // The continuation line's file once, the missing file marked M, the file
  // only on disk marked new, in catalogue and list order.
  const size_t qedit = screen.find("    Utilities          QEDIT.ZIP    Quick text EDITOR");
  const size_t gone = screen.find("M   Utilities          GONE.ZIP     An old editor, gone");
  const size_t chess = screen.find("    Games              CHESS.ZIP    Chess with a board editor");
  const size_t editme = screen.find("new Games              EDITOR.EXE   *** No Description! ***");
  ASSERT_NE(qedit, std::string::npos) << screen;
  ASSERT_NE(gone, std::string::npos) << screen;
  ASSERT_NE(chess, std::string::npos) << screen;
  ASSERT_NE(editme, std::string::npos) << screen;
  EXPECT_TRUE(qedit < gone && gone < chess && chess < editme) << screen;

  // The first match, QEDIT.ZIP, entry 41 of 43: on the second page (of
  // 22 rows, from entry 23), at the cursor.
  zub->Keys("Enter");
  ASSERT_TRUE(zub->WaitFor(" 41/43")) << zub->Screen();
  EXPECT_EQ(zub->Line(3).substr(0, 12), "U23.ZIP     ") << zub->Screen();
  EXPECT_EQ(zub->Line(21).substr(0, 12), "QEDIT.ZIP   ") << zub->Screen();
  // The list's own Ctrl-L goes on with the same text: the continuation
  // line, then GONE.ZIP.
  zub->Keys("C-l");
  ASSERT_TRUE(zub->WaitFor(" 42/43")) << zub->Screen();
  zub->Keys("C-l");
  ASSERT_TRUE(zub->WaitFor(" 43/43")) << zub->Screen();

  // Back in the chooser, Ctrl-L opens the match after the one opened:
  // GONE.ZIP, then CHESS.ZIP in Games.
  zub->Keys("Escape");
  ASSERT_TRUE(zub->WaitFor("Escape to Quit")) << zub->Screen();
  zub->Keys("C-l");
  ASSERT_TRUE(zub->WaitFor(" 43/43")) << zub->Screen();
  zub->Keys("Escape");
  ASSERT_TRUE(zub->WaitFor("Escape to Quit")) << zub->Screen();
  zub->Keys("C-l");
  ASSERT_TRUE(zub->WaitFor(" 1/2")) << zub->Screen();
  EXPECT_EQ(zub->Line(3).substr(0, 12), "CHESS.ZIP   ") << zub->Screen();
  zub->Keys("Escape");
  ASSERT_TRUE(zub->WaitFor("Escape to Quit")) << zub->Screen();
  EXPECT_EQ(ReadFile(tree / "c/FILES/UTIL/FILES.BBS"), before);
  EXPECT_FALSE(std::filesystem::exists(tree / "c/BBS/zub.sum"));
}

TEST_F(BoardFindEndToEnd, ATextFoundNowhereSaysSoAndEscCallsTheQuestionOff) {
  FindInChooser("quetzal");
  ASSERT_TRUE(zub->WaitFor("T E X T   N O T   F O U N D")) << zub->Screen();
  // The chooser takes keys again: Esc at the question asks nothing more.
  zub->Keys("C-f");
  ASSERT_TRUE(zub->WaitFor("Find text in every area >")) << zub->Screen();
  zub->Text("chess");
  zub->Keys("Escape");
  ASSERT_TRUE(zub->WaitGone("Find text in every area >")) << zub->Screen();
  EXPECT_EQ(zub->Screen().find("CHESS.ZIP"), std::string::npos) << zub->Screen();
  zub->Keys("Enter");
  ASSERT_TRUE(zub->WaitFor(" 1/43")) << zub->Screen();
}

}  // namespace
