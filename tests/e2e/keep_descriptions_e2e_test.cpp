// No description is lost: a sysop's save on real lists in a real terminal.
// A refused move of a new upload leaves the list as it was and the chooser
// says why; "o" answers every purge question of a save at once; a CD-ROM
// area's read-only files are there, and an edited line of its list keeps
// its text at column 14; a board of more than 100 areas shows and checks
// every one.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/bbs_tree.h"
#include "tests/e2e/tmux_session.h"
#include "tests/support/archive_maker.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr const char* kChooserLine = "Use the cursor keys to choose the file area you wish to edit";

class KeepDescriptions : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  }
  std::unique_ptr<TmuxSession> StartZub(int cols = 80, int lines = 25) {
    return std::make_unique<TmuxSession>(
        std::vector<std::string>{BuildDir() + "/zub", "RA=C:\\BBS"}, tree.path(),
        std::map<std::string, std::string>{{"ZUB_DRIVE_C", tree / "c"}}, cols, lines);
  }
  // Opens the highlighted area from the chooser.
  static void OpenArea(TmuxSession& zub) {
    ASSERT_TRUE(zub.WaitFor(kChooserLine)) << zub.Screen();
    zub.Keys("Enter");
    ASSERT_TRUE(zub.WaitFor("F1=Save F2=Del")) << zub.Screen();
  }
  // Saves with F1 and ends zub from the chooser.
  static void SaveAndEnd(TmuxSession& zub) {
    zub.Keys("F1");
    ASSERT_TRUE(zub.WaitFor(kChooserLine)) << zub.Screen();
    zub.Keys("Escape");
    EXPECT_EQ(zub.WaitExit(), 0);
  }
  // What zub --check prints, and its exit code last ("exit N").
  std::string Check() {
    return RunCommand(
        "cd " + ShellQuote(tree / "c") + " && env -u TERM ZUB_DRIVE_C=" + ShellQuote(tree / "c") + " " +
        ShellQuote(BuildDir() + "/zub") + " 'RA=C:\\BBS' --check </dev/null 2>&1; echo exit $?");
  }
  // Puts the cursor on the entry whose text holds `text`.
  static void Find(TmuxSession& zub, const std::string& text) {
    zub.Keys("C-f");
    ASSERT_TRUE(zub.WaitFor("Find text >")) << zub.Screen();
    zub.Text(text);
    zub.Keys("Enter");
  }
  // The number of the screen line that starts with `start`, 0 when none.
  static int LineStarting(TmuxSession& zub, const std::string& start) {
    for (int l = 3; l <= 24; ++l)
      if (zub.Line(l).rfind(start, 0) == 0) return l;
    return 0;
  }

  TempDir tree;
};

// Three new uploads and README.md, which Games already holds (in other
// letters). The sysop flags README.md for moving without describing it and
// answers the first purge question with o.
TEST_F(KeepDescriptions, ARefusedMoveLeavesTheListAsItWasAndNoneAnswersEveryPurge) {
  MakeUtilitiesAndGamesBoard(tree.path());
  const std::string list = ListLine("OLDTOOL.ZIP", "An old tool");
  WriteFile(tree / "c/LISTS/UTIL/files.bbs", list);
  WriteFile(tree / "c/FILES/UTIL/OLDTOOL.ZIP", "old");
  for (const char* n : {"A.ZIP", "B.ZIP", "C.ZIP", "README.md"})
    WriteFile(tree / "c/FILES/UTIL" + "/" + n, n);
  WriteFile(tree / "c/FILES/GAMES/readme.md", "the Games area's own");

  auto zub = StartZub();
  OpenArea(*zub);
  Find(*zub, "README");
  zub->Keys("F3");
  ASSERT_TRUE(zub->WaitFor("README.md     ")) << zub->Screen();
  zub->Keys("F1");
  // The questions come in list order: the purge questions of the uploads
  // before README.md and its move chooser, in whatever order the directory
  // gives them. After o no purge question comes again.
  int purges = 0;
  bool moved = false;
  for (int turn = 0; turn < 100; ++turn) {
    const std::string line2 = zub->Line(2);
    if (line2.find("NOT MOVED") != std::string::npos) break;
    if (!moved && line2.find("Select an area to move README.md to:") != std::string::npos) {
      zub->Keys("Down Enter");
      moved = true;
    } else if (line2.find("Purge ") != std::string::npos) {
      ASSERT_EQ(purges, 0) << "asked again after o: " << line2;
      EXPECT_NE(line2.find("from disk? > N   y=yes  N=no  o=none"), std::string::npos) << line2;
      ++purges;
      zub->Text("o");
    }
    zub->WaitGone(line2, 2000);  // the next question, or the chooser
  }
  EXPECT_TRUE(moved);
  EXPECT_EQ(purges, 1);
  // The chooser says why until the next key; no copy failed.
  ASSERT_TRUE(zub->WaitFor("NOT MOVED: Games ALREADY HOLDS README.md")) << zub->Screen();
  EXPECT_EQ(zub->Screen().find("ERROR WITH COPY"), std::string::npos);
  EXPECT_EQ(zub->Screen().find("E R R O R"), std::string::npos);
  zub->Keys("Down");
  ASSERT_TRUE(zub->WaitFor(kChooserLine)) << zub->Screen();
  zub->Keys("Escape");
  EXPECT_EQ(zub->WaitExit(), 0);

  // Neither the placeholder nor any upload went into the list; every file
  // stays where it was.
  EXPECT_EQ(ReadFile(tree / "c/LISTS/UTIL/files.bbs"), list);
  for (const char* n : {"A.ZIP", "B.ZIP", "C.ZIP", "README.md"})
    EXPECT_TRUE(PathExists(tree / "c/FILES/UTIL" + "/" + n)) << n;
  EXPECT_EQ(ReadFile(tree / "c/FILES/GAMES/readme.md"), "the Games area's own");
  EXPECT_FALSE(PathExists(tree / "c/FILES/GAMES/files.bbs"));
}

// The CD-ROM of CP/M software: its list (text at column 14) and some of its
// files, read-only as on the disc.
class CdRomArea : public KeepDescriptions {
 protected:
  void SetUp() override {
    KeepDescriptions::SetUp();
    if (IsSkipped()) return;
    MakeUtilitiesBoard(tree.path());
    list = CorpusList("files_bbs-cpm_cdrom-walnut_creek-1994.bbs");
    WriteFile(tree / "c/FILES/UTIL/files.bbs", list);
    for (const char* n : {"256CRKT.UPD", "256NEW.ANS"}) {
      const std::string path = tree / "c/FILES/UTIL" + "/" + n;
      WriteFile(path, n);
      SetFileDate(path, 1994, 9, 1);
      chmod(path.c_str(), 0444);
    }
  }
  std::string list;
};

TEST_F(CdRomArea, ReadOnlyFilesArePresentRefuseWhatTheyCannotDoAndEditedLinesKeepColumn14) {
  ASSERT_NE(list.find("256NEW.ANS   Answer to Kaypro RAM upgrade problem\r\n"), std::string::npos);
  for (const int cols : {80, 132}) {
    SCOPED_TRACE(cols);
    WriteFile(tree / "c/FILES/UTIL/files.bbs", list);
    auto zub = StartZub(cols, 25);
    OpenArea(*zub);
    Find(*zub, "256CRKT");
    ASSERT_TRUE(zub->WaitFor("256CRKT.UPD   09/01/94")) << zub->Screen();
    const int row = LineStarting(*zub, "256CRKT.UPD");
    ASSERT_NE(row, 0) << zub->Screen();
    EXPECT_EQ(zub->Line(row).substr(22, 5), "     ") << zub->Line(row);  // no M, no D
    // F2, F3, F4 and F6 say why they cannot act; nothing changes.
    for (const auto& [key, why] : {std::pair{"F2", "D E L E T E"}, std::pair{"F3", "M O V E"},
                                   std::pair{"F4", "S T A M P"}, std::pair{"F6", "R E N A M E"}}) {
      zub->Keys(key);
      ASSERT_TRUE(zub->WaitFor(std::string("R E A D - O N L Y :   C A N N O T   ") + why)) << key << "\n"
                                                                                           << zub->Screen();
      EXPECT_EQ(zub->Line(row).substr(22, 9), "         ") << key << ": " << zub->Line(row);
    }
    // The next line's text, at column 14, edited at its end.
    zub->Keys("Down");
    zub->Keys("End");
    zub->Text(" v2");
    SaveAndEnd(*zub);

    std::string expected = list;
    const std::string line = "256NEW.ANS   Answer to Kaypro RAM upgrade problem";
    expected.replace(expected.find(line), line.size(), line + " v2");
    EXPECT_EQ(ReadFile(tree / "c/FILES/UTIL/files.bbs"), expected);
  }
}

TEST_F(CdRomArea, AnUntouchedSaveKeepsTheListByteForByteAndCheckFindsTheReadOnlyFiles) {
  auto zub = StartZub();
  OpenArea(*zub);
  SaveAndEnd(*zub);
  EXPECT_EQ(ReadFile(tree / "c/FILES/UTIL/files.bbs"), list);

  const std::string out = Check();
  EXPECT_EQ(out.find("missing\t256CRKT.UPD"), std::string::npos) << out;
  EXPECT_EQ(out.find("missing\t256NEW.ANS"), std::string::npos) << out;
  EXPECT_NE(out.find("Utilities\tmissing\t84KP256.LBR"), std::string::npos) << out.substr(0, 400);
}

// Ctrl-G on the first file of a real list (its continuation lines at
// column 35): line 2 says what it replaced, the new lines stand in the
// list's column, and the rest of the list stays byte for byte.
TEST_F(KeepDescriptions, CtrlGOverAWrittenDescriptionSaysSoAndKeepsTheListsColumn) {
  MakeUtilitiesBoard(tree.path());
  const std::string list = CorpusList("files_bbs-expanding_your_bbs-david_wolfe-1995.bbs");
  const size_t second = list.find("4CAST104.ZIP");
  ASSERT_NE(second, std::string::npos);
  WriteFile(tree / "c/FILES/UTIL/files.bbs", list);
  WriteFile(tree / "c/FILES/UTIL/1LINE14B.ZIP",
            MakeArchive(ArchiveKind::Zip, {{"FILE_ID.DIZ", "One Liners 1.4b\r\nadd a line at login\r\n"}}));
  for (const int cols : {80, 132}) {
    SCOPED_TRACE(cols);
    WriteFile(tree / "c/FILES/UTIL/files.bbs", list);
    auto zub = StartZub(cols, 25);
    OpenArea(*zub);
    zub->Keys("C-g");
    ASSERT_TRUE(zub->WaitFor("R E P L A C E D   5   L I N E S   -   C T R L - Z   R E S T O R E S"))
        << zub->Screen();
    SaveAndEnd(*zub);
    EXPECT_EQ(ReadFile(tree / "c/FILES/UTIL/files.bbs"), "1LINE14B.ZIP  One Liners 1.4b\r\n" +
                                                             std::string(34, ' ') +
                                                             "add a line at login\r\n" + list.substr(second));
  }
}

// 150 areas: the chooser pages to the last, which opens, and --check looks
// at every one.
TEST_F(KeepDescriptions, EveryAreaOfABigBoardIsShownAndChecked) {
  MakeDirs(tree / "c/BBS");
  std::vector<std::string> records;
  for (int i = 1; i <= 150; ++i) {
    const std::string dir = "A" + std::to_string(i);
    MakeDirs(tree / "c/FILES" + "/" + dir);
    records.push_back(AreaRecord("Area " + std::to_string(i), "C:\\FILES\\" + dir + "\\"));
  }
  WriteFile(tree / "c/BBS/FILES.RA", FilesRa(records));
  WriteFile(tree / "c/FILES/A150/files.bbs", ListLine("LAST.ZIP", "In the last area"));

  auto zub = StartZub();
  ASSERT_TRUE(zub->WaitFor(kChooserLine)) << zub->Screen();
  zub->Keys("End");
  ASSERT_TRUE(zub->WaitFor("Area 150")) << zub->Screen();
  zub->Keys("Enter");
  ASSERT_TRUE(zub->WaitFor("LAST.ZIP")) << zub->Screen();
  EXPECT_NE(zub->Screen().find("In the last area"), std::string::npos);
  zub->Keys("Escape");
  ASSERT_TRUE(zub->WaitFor(kChooserLine)) << zub->Screen();
  zub->Keys("Escape");
  EXPECT_EQ(zub->WaitExit(), 0);

  const std::string out = Check();
  EXPECT_NE(out.find("Area 150\tmissing\tLAST.ZIP"), std::string::npos) << out;
  EXPECT_NE(out.find("exit 1"), std::string::npos) << out;
}

}  // namespace
