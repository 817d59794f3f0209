// The bundled demo BBS, made by make_demo_tree as ./demo.sh makes it, opened
// by the real zub: its catalogue, its areas and their lists stay usable.
#include <gtest/gtest.h>

#include "tests/e2e/tmux_session.h"
#include "tests/support/temp_dir.h"

namespace {

class DemoTree : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    RunCommand(ShellQuote(BuildDir() + "/make_demo_tree") + " " + ShellQuote(dir / "bbs") + " >/dev/null");
    ASSERT_TRUE(PathExists(dir / "bbs/c/BBS/FILES.RA"));
  }

  std::unique_ptr<TmuxSession> Start(const std::string& systemDir) {
    return std::make_unique<TmuxSession>(std::vector<std::string>{BuildDir() + "/zub", "RA=" + systemDir},
                                         dir / "bbs",
                                         std::map<std::string, std::string>{{"ZUB_DRIVE_C", dir / "bbs/c"}});
  }

  TempDir dir;
};

TEST_F(DemoTree, FilesRaAreasOpenWithTheirLists) {
  ASSERT_EQ(ReadFile(dir / "bbs/c/BBS/FILES.RA").size(), 200u * 126u);
  auto zub = Start("C:\\BBS");
  ASSERT_TRUE(zub->WaitFor("Documents (list kept apart)")) << zub->Screen();
  for (const char* area : {"Utilities for DOS", "Games and Puzzles", "Pictures", "New Uploads"})
    EXPECT_NE(zub->Screen().find(area), std::string::npos) << area;

  // The area on a relative Linux path, its list kept in another directory:
  // the listed files and the one the list does not name.
  for (int i = 0; i < 3; ++i) zub->Keys("Down");
  zub->Keys("Enter");
  ASSERT_TRUE(zub->WaitFor("HISTORY.TXT")) << zub->Screen();
  EXPECT_NE(zub->Line(3).find("MANUAL.TXT"), std::string::npos) << zub->Screen();
  EXPECT_NE(zub->Line(5).find("*** No Description! ***"), std::string::npos) << zub->Screen();
  zub->Keys("Escape");

  // The pictures, the area above the one just visited (the chooser comes
  // back on that one): Ctrl-G reads the GIF header.
  ASSERT_TRUE(zub->WaitFor("Escape to Quit")) << zub->Screen();
  zub->Keys("Up");
  zub->Keys("Enter");
  ASSERT_TRUE(zub->WaitFor("SUNSET.GIF")) << zub->Screen();
  zub->Keys("C-g");
  EXPECT_TRUE(zub->WaitFor("640x480x256 Sunset over the bay")) << zub->Screen();
  zub->Keys("Escape");
  ASSERT_TRUE(zub->WaitFor("Abandon all changes? >")) << zub->Screen();
  zub->Text("y");

  // The new uploads: Ctrl-G reads UPLOAD1.ZIP's FILE_ID.DIZ.
  ASSERT_TRUE(zub->WaitFor("Escape to Quit")) << zub->Screen();
  for (int i = 0; i < 2; ++i) zub->Keys("Down");
  zub->Keys("Enter");
  ASSERT_TRUE(zub->WaitFor("UPLOAD1.ZIP")) << zub->Screen();
  zub->Keys("C-g");  // the list made empty is no file of the area
  EXPECT_TRUE(zub->WaitFor("Upload One v1.0 - the demo's own upload")) << zub->Screen();
  EXPECT_NE(zub->Screen().find("Ctrl-G in zub reads this FILE_ID.DIZ:"), std::string::npos) << zub->Screen();
  zub->Keys("Escape");
  ASSERT_TRUE(zub->WaitFor("Abandon all changes? >")) << zub->Screen();
  zub->Text("y");
  ASSERT_TRUE(zub->WaitFor("Escape to Quit")) << zub->Screen();
  zub->Keys("Escape");
  EXPECT_EQ(zub->WaitExit(), 0);
  // Leaving with Esc, the changes abandoned, wrote nothing.
  EXPECT_EQ(ReadFile(dir / "bbs/c/FILES/GIFS/FILES.BBS"), "SUNSET.GIF    Sunset over the bay\r\n");
}

TEST_F(DemoTree, FlsearchCtlRunShowsTheNamesWithBlanks) {
  ASSERT_FALSE(PathExists(dir / "bbs/c/CTLBBS/FILES.RA"));
  auto zub = Start("C:\\CTLBBS");
  ASSERT_TRUE(zub->WaitFor("Utilities for DOS")) << zub->Screen();
  EXPECT_NE(zub->Screen().find("Games and Puzzles"), std::string::npos) << zub->Screen();
  EXPECT_EQ(zub->Screen().find("Documents"), std::string::npos) << zub->Screen();
  zub->Keys("Enter");
  ASSERT_TRUE(zub->WaitFor("ARCHIVER.ZIP")) << zub->Screen();
  // A listed file that is not on disk carries the missing mark.
  std::string gone;
  for (int line = 3; line <= 25 && gone.empty(); ++line)
    if (zub->Line(line).rfind("GONE.ZIP", 0) == 0) gone = zub->Line(line);
  ASSERT_FALSE(gone.empty()) << zub->Screen();
  EXPECT_EQ(gone.substr(22, 3), " M ") << gone;
  zub->Keys("Escape");
  ASSERT_TRUE(zub->WaitFor("Escape to Quit")) << zub->Screen();
  zub->Keys("Escape");
  EXPECT_EQ(zub->WaitExit(), 0);
}

}  // namespace
