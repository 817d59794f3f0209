// zub from start-up to its end: choosing an area, creating and loading its
// list, editing and committing, and the typical visit of an operator.
#include <string>

#include "editor/filelist/commit.h"
#include "platform/dos/fault_seams.h"
#include "platform/lists/lists.h"
#include "tests/editor/shell/shell_fixture.h"
#include "tests/support/keys.h"
#include "tests/support/screen.h"

namespace {

using bbs::Lines;

class MainLoopTest : public shell::ShellTest {
 protected:
  void SetUp() override {
    shell::ShellTest::SetUp();
    shell::SetArgs({"RA=C:\\BBS"});
    MakeDirs(Host("BBS"));
    // 25 lines keep the screens small.
    std::string settings(57, '\0');
    settings[1] = 15;
    settings[2] = 4;
    Put("BBS/ZUB.KEY", settings);
  }
};

TEST_F(MainLoopTest, EscInTheChooserEndsWithTheExitScreen) {
  Catalogue({"C:\\FILES\\UTIL Utilities"});
  pc::QueueKey(keycode::kEsc);
  EXPECT_EQ(RunZubToEnd(), 0);
  EXPECT_EQ(ScreenText(15, 23, 58), "Thank you for using ZUB File Editor!");
}

TEST_F(MainLoopTest, AnAreaWithoutAListShowsItsFilesAndMakesNoList) {
  Catalogue({"C:\\FILES\\UTIL Utilities"});
  Put("FILES/UTIL/A.ZIP", "a");
  Put("FILES/UTIL/B.ZIP", "b");
  pc::QueueKey(keycode::kEnter);
  EXPECT_EQ(RunZubToEnd(), bbs::kStillWaiting);  // in the list editor
  EXPECT_FALSE(PathExists(Host("FILES/UTIL/files.bbs")));
  // The two files, none of them kept yet; the new list is no file of the
  // area.
  for (int line = 3; line <= 4; ++line) EXPECT_EQ(ScreenText(line, 26, 26), "D") << ScreenDump();
  EXPECT_EQ(ScreenLine(5), "");
}

// Opening, locking and loading an area's list are one operation: the
// list's directory, where FILES.BBS is in capitals and the files in small
// letters, is read once, and nothing of it is kept for the edit.
TEST_F(MainLoopTest, AVisitReadsTheAreasDirectoryOnce) {
  Catalogue({"C:\\FILES\\UTIL Utilities"});
  Put("FILES/UTIL/FILES.BBS", Lines({"A.ZIP         listed"}));
  Put("FILES/UTIL/a.zip", "a");
  Put("FILES/UTIL/new.zip", "unlisted");
  // What the start-up and the chooser read, without a visit.
  dos::SetFaults({});
  pc::QueueKey(keycode::kEsc);
  EXPECT_EQ(RunZubToEnd(), 0);
  const int withoutVisit = dos::DirectoryReads();
  dos::SetFaults({});
  pc::QueueKey(keycode::kEnter);
  EXPECT_EQ(RunZubToEnd(), bbs::kStillWaiting);  // in the list editor
  EXPECT_EQ(dos::DirectoryReads() - withoutVisit, 1);
  EXPECT_EQ(ScreenText(3, 1, 5), "A.ZIP") << ScreenDump();
  EXPECT_EQ(ScreenText(4, 1, 7), "new.zip") << ScreenDump();
  // Another program's change during the edit is seen by the next lookup.
  Put("FILES/UTIL/A.Zip", "other case");
  char host[4096];
  ASSERT_EQ(dos::HostPath("C:\\FILES\\UTIL\\a.ZIP", false, host, sizeof host), dos::kOk);
  EXPECT_EQ(std::string(host), Host("FILES/UTIL/A.Zip"));
}

TEST_F(MainLoopTest, EscInTheEditorWritesNothing) {
  Catalogue({"C:\\FILES\\UTIL Utilities"});
  const std::string list = Lines({"a.zip  lower case, column 8"});
  Put("FILES/UTIL/FILES.BBS", list);
  Put("FILES/UTIL/NEW.ZIP", "unlisted");
  pc::QueueKey(keycode::kEnter);
  pc::QueueKey(keycode::kEsc);  // leaves the area
  pc::QueueKey(keycode::kEsc);  // ends zub
  EXPECT_EQ(RunZubToEnd(), 0);
  EXPECT_EQ(ReadFile(Host("FILES/UTIL/FILES.BBS")), list);
  EXPECT_TRUE(PathExists(Host("FILES/UTIL/NEW.ZIP")));
}

// After the visit of the third area the chooser comes back with it
// highlighted: Enter opens it again.
TEST_F(MainLoopTest, TheChooserComesBackOnTheAreaJustVisited) {
  Catalogue({"C:\\FILES\\UTIL Utilities", "C:\\FILES\\GAMES Games", "C:\\FILES\\GIFS Pictures"});
  for (const char* dir : {"UTIL", "GAMES", "GIFS"}) MakeDirs(Host(std::string("FILES/") + dir));
  Put("FILES/GIFS/FILES.BBS", Lines({"SUNSET.GIF    Sunset over the bay"}));
  pc::QueueScan(scan::kDown);
  pc::QueueScan(scan::kDown);
  pc::QueueKey(keycode::kEnter);
  pc::QueueKey(keycode::kEsc);  // leaves the area
  pc::QueueKey(keycode::kEnter);
  EXPECT_EQ(RunZubToEnd(), bbs::kStillWaiting);
  EXPECT_EQ(ScreenText(3, 1, 10), "SUNSET.GIF") << ScreenDump();
  EXPECT_FALSE(PathExists(Host("FILES/UTIL/files.bbs")));  // never opened
}

TEST_F(MainLoopTest, AListThatCannotBeOpenedLeadsBackToTheChooser) {
  Catalogue({"C:\\FILES\\UTIL Utilities"});
  MakeDirs(Host("FILES/UTIL/FILES.BBS"));  // exists, but is no file
  pc::QueueKey(keycode::kEnter);
  pc::QueueKey(keycode::kEsc);  // the chooser again, not the editor
  EXPECT_EQ(RunZubToEnd(), 0);
}

TEST_F(MainLoopTest, AnAreaWhoseDirectoryIsMissingSaysSoAndStaysInTheChooser) {
  const std::string dir = "C:\\NO\\SUCH\\DIRECTORY\\WITH\\A\\LONG\\NAME\\";
  Catalogue({dir + " Nowhere"});
  pc::QueueKey(keycode::kEnter);
  EXPECT_EQ(RunZubToEnd(), bbs::kStillWaiting);
  EXPECT_EQ(ScreenText(2), "                A R E A   D I R E C T O R Y   N O T   F O U N D                 ")
      << ScreenDump();
  EXPECT_EQ(pc::CellChar(1, 3), 177);  // the chooser's background
  EXPECT_FALSE(PathExists(Host("NO")));
}

TEST_F(MainLoopTest, AListBeyondTheLimitIsShownInPartAndNeverSaved) {
  Catalogue({"C:\\FILES\\UTIL Utilities"});
  std::string list;
  for (int i = 0; i < kMaxEntries; ++i) list += "A.ZIP         a\r\n";
  list += "\r\n";  // even an empty line counts
  Put("FILES/UTIL/FILES.BBS", list);
  pc::QueueKey(keycode::kEnter);
  EXPECT_EQ(RunZubToEnd(), bbs::kStillWaiting);
  EXPECT_NE(ScreenText(2).find("L I S T   T O O   L O N G"), std::string::npos) << ScreenDump();
  EXPECT_EQ(ScreenText(3, 1, 5), "A.ZIP");
  pc::QueueKey(keycode::kEnter);
  pc::QueueKey(keycode::kCtrlE);  // an edit, then F1
  pc::QueueScan(scan::kF1);
  EXPECT_EQ(RunZubToEnd(), bbs::kStillWaiting);
  EXPECT_NE(ScreenText(2).find("N O T H I N G   S A V E D"), std::string::npos) << ScreenDump();
  EXPECT_EQ(ReadFile(Host("FILES/UTIL/FILES.BBS")), list);
}

TEST_F(MainLoopTest, TheTypicalVisit) {
  Put("BBS/FILES.RA", bbs::FilesRa({bbs::AreaRecord("Utilities", "C:\\FILES\\UTIL\\")}));
  Catalogue({"C:\\WRONG Not_this_one"});
  Put("FILES/UTIL/FILES.BBS", Lines({"OLDTOOL.ZIP   An old tool", "KEEPME.ZIP    Stays"}));
  const DateTime newDate{1996, 1, 2, 3, 4, 6};
  Put("FILES/UTIL/OLDTOOL.ZIP", "old");
  Put("FILES/UTIL/KEEPME.ZIP", "keep");
  Put("FILES/UTIL/NEWTOOL.ZIP", "new", newDate);

  pc::QueueKey(keycode::kEnter);  // the area
  pc::QueueScan(scan::kF1 + 1);   // F2: drop OLDTOOL.ZIP
  // Down to NEWTOOL.ZIP, after the list's own lines and FILES.BBS found on disk.
  int newRow = 0;
  // The rows after the two listed ones follow the directory search: find
  // NEWTOOL.ZIP's place the way the loader will give it.
  {
    dos::SearchRec rec;
    int row = 2;
    for (uint16_t st = dos::FindFirst("C:\\FILES\\UTIL\\*.*", dos::kDirectory, rec); st == 0;
         st = dos::FindNext(rec)) {
      const std::string n = rec.name;
      if (n == "OLDTOOL.ZIP" || n == "KEEPME.ZIP") continue;
      ++row;
      if (n == "NEWTOOL.ZIP") newRow = row;
    }
    dos::FindClose(rec);
  }
  ASSERT_GT(newRow, 2);
  for (int r = 1; r < newRow; ++r) pc::QueueScan(scan::kDown);
  pc::QueueKey(keycode::kCtrlE);  // blank the placeholder
  pc::QueueText("A new tool");  // described: kept
  pc::QueueScan(scan::kF1);      // F1: save
  pc::QueueKey('Y');             // purge OLDTOOL.ZIP
  pc::QueueKey(keycode::kEsc);   // end zub

  EXPECT_EQ(RunZubToEnd(), 0);
  EXPECT_EQ(ReadFile(Host("FILES/UTIL/FILES.BBS")),
            Lines({"KEEPME.ZIP    Stays", "NEWTOOL.ZIP   A new tool"}));
  EXPECT_FALSE(PathExists(Host("FILES/UTIL/OLDTOOL.ZIP")));
  EXPECT_TRUE(PathExists(Host("FILES/UTIL/KEEPME.ZIP")));
  EXPECT_EQ(bbs::FileDate(Host("FILES/UTIL/NEWTOOL.ZIP")), newDate);
  EXPECT_EQ(ScreenText(15, 23, 58), "Thank you for using ZUB File Editor!");
}

// A new file described but not kept meets its purge question; Esc there
// calls the save off and the list comes back with the description typed, to
// press F2 and save again.
TEST_F(MainLoopTest, EscAtAPurgeQuestionGoesBackToTheListAsItWas) {
  Catalogue({"C:\\FILES\\UTIL Utilities"});
  const std::string list = Lines({"NEW.ZIP       to be described"});
  Put("FILES/UTIL/FILES.BBS", list);
  Put("FILES/UTIL/NEW.ZIP", "new");
  const auto visit = [] {
    pc::QueueKey(keycode::kEnter);
    pc::QueueScan(scan::kF1 + 1);  // F2: dropped, as a new file would be
    pc::QueueKey(keycode::kCtrlE);
    pc::QueueText("A new tool");
    pc::QueueScan(scan::kF1);     // F1: save
    pc::QueueKey(keycode::kEsc);  // at "Purge NEW.ZIP from disk?"
  };
  visit();
  EXPECT_EQ(RunZubToEnd(), bbs::kStillWaiting);
  EXPECT_EQ(ScreenText(2, 3, 9), "F1=Save") << ScreenDump();
  EXPECT_EQ(ScreenText(3, 1, 14), "NEW.ZIP       ") << ScreenDump();
  EXPECT_EQ(ScreenText(3, 23, 45), "   D     A new tool    ") << ScreenDump();
  EXPECT_EQ(ReadFile(Host("FILES/UTIL/FILES.BBS")), list);
  EXPECT_TRUE(PathExists(Host("FILES/UTIL/NEW.ZIP")));

  visit();
  pc::QueueScan(scan::kF1 + 1);  // F2: keep it after all
  pc::QueueScan(scan::kF1);      // F1: no question now
  pc::QueueKey(keycode::kEsc);   // end zub
  EXPECT_EQ(RunZubToEnd(), 0);
  EXPECT_EQ(ReadFile(Host("FILES/UTIL/FILES.BBS")), Lines({"NEW.ZIP       A new tool"}));
  EXPECT_TRUE(PathExists(Host("FILES/UTIL/NEW.ZIP")));
}

// A list copied from a CD-ROM: an edit cannot be saved, and the chooser says
// so with two beeps instead of ending zub with a run-time error.
TEST_F(MainLoopTest, AnEditOfAReadOnlyListIsToldNotSavedAndZubGoesOn) {
  Catalogue({"C:\\FILES\\UTIL Utilities"});
  const std::string list = Lines({"A.ZIP         alpha"});
  Put("FILES/UTIL/FILES.BBS", list);
  Put("FILES/UTIL/A.ZIP", "a");
  chmod(Host("FILES/UTIL/FILES.BBS").c_str(), 0444);
  pc::QueueKey(keycode::kEnter);
  pc::QueueKey(keycode::kCtrlE);
  pc::QueueKey('x');
  pc::QueueScan(scan::kF1);
  EXPECT_EQ(RunZubToEnd(), bbs::kStillWaiting);  // in the chooser again
  EXPECT_EQ(ScreenText(2),
            "  F I L E S . B B S   I S   R E A D - O N L Y   -   N O T H I N G   S A V E D   ");
  EXPECT_EQ(ScreenAttr(1, 2), 0x4F);
  EXPECT_EQ(pc::M.tones, 2);
  EXPECT_EQ(ReadFile(Host("FILES/UTIL/FILES.BBS")), list);
  pc::QueueKey(keycode::kEsc);
  EXPECT_EQ(RunZubToEnd(), 0);
}

// ---- other programs on the same area ----

const std::string kInUse = "              A R E A   I N   U S E   B Y   A N O T H E R   Z U B               ";

TEST_F(MainLoopTest, ASecondZubOnAnOpenAreaIsRefusedAndStaysInTheChooser) {
  Catalogue({"C:\\FILES\\UTIL Utilities", "C:\\FILES\\GAMES Games"});
  Put("FILES/UTIL/FILES.BBS", Lines({"A.ZIP         alpha"}));
  Put("FILES/GAMES/FILES.BBS", "");
  Put("FILES/GAMES/CHESS.ZIP", "c");
  // The other zub, in the area since before.
  dos::File other;
  ASSERT_EQ(lists::LockListDirectory(other, "C:\\FILES\\UTIL\\files.bbs"), dos::kOk);
  pc::QueueKey(keycode::kEnter);
  EXPECT_EQ(RunZubToEnd(), bbs::kStillWaiting);
  EXPECT_EQ(ScreenText(2), kInUse);
  EXPECT_EQ(pc::M.tones, 2);
  EXPECT_EQ(pc::CellChar(1, 3), 177);  // the chooser's background: no list opened
  // Another area is free, and so is this one once the other zub has left.
  pc::QueueScan(scan::kDown);
  pc::QueueKey(keycode::kEnter);
  EXPECT_EQ(RunZubToEnd(), bbs::kStillWaiting);
  EXPECT_EQ(ScreenLine(3).substr(0, 9), "CHESS.ZIP") << ScreenDump();  // the Games list
  ASSERT_EQ(dos::Close(other), dos::kOk);
  pc::QueueKey(keycode::kEnter);
  EXPECT_EQ(RunZubToEnd(), bbs::kStillWaiting);
  // Utilities: A.ZIP alone.
  EXPECT_EQ(ScreenLine(3).substr(0, 5), "A.ZIP") << ScreenDump();
  EXPECT_EQ(ScreenLine(4), "");
}

TEST_F(MainLoopTest, ALineTheUploadProcessorAppendsDuringTheVisitSurvivesTheSave) {
  Catalogue({"C:\\FILES\\UTIL Utilities"});
  Put("FILES/UTIL/FILES.BBS", Lines({"A.ZIP         alpha"}));
  Put("FILES/UTIL/A.ZIP", "a");
  static std::string list;
  list = Host("FILES/UTIL/FILES.BBS");
  pc::QueueKey(keycode::kEnter);
  pc::QueueScan(scan::kF1 + 3);  // F4: stamp A.ZIP, the commit's first change
  pc::QueueScan(scan::kF1);
  pc::QueueKey(keycode::kEsc);
  dos::SetFaults({.beforeChange = [](int n) {
    if (n == 1) WriteFile(list, ReadFile(list) + Lines({"NEW.ZIP       uploaded meanwhile"}));
  }});
  EXPECT_EQ(RunZubToEnd(), 0);
  dos::SetFaults({});
  EXPECT_EQ(ReadFile(list), Lines({"A.ZIP         alpha", "NEW.ZIP       uploaded meanwhile"}));
}

}  // namespace
