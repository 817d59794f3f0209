// The area catalogue: FILES.RA in the current or the system directory, else
// FLSEARCH.CTL.
#include "editor/shell/area_catalogue.h"

#include <string>

#include "tests/editor/filelist/bbs_tree.h"
#include "tests/support/screen.h"

namespace {

using bbs::AreaRecord;
using bbs::FilesRa;
using bbs::Lines;

class CatalogueTest : public bbs::Tree {
 protected:
  void SetUp() override {
    bbs::Tree::SetUp();
    board_.SystemDir = "C:\\BBS\\";
    MakeDirs(Host("BBS"));
  }
  int Build() {
    return bbs::RunToEnd([&] { BuildAreaTable(console_, board_); });
  }
  const AreaSlot& Slot(int i) const { return board_.AreaTable.Slot[i]; }
  void ExpectSlot(int i, const std::string& name, const std::string& fileDir, const std::string& listDir) {
    EXPECT_EQ(Slot(i).Name.View(), name) << "slot " << i;
    EXPECT_EQ(Slot(i).FileDir.View(), fileDir) << "slot " << i;
    EXPECT_EQ(Slot(i).ListDir.View(), listDir) << "slot " << i;
  }
};

// ---- FILES.RA ----

TEST_F(CatalogueTest, FilesRaRecordsWithANameAndAFileDirectoryAreAreas) {
  const std::string dir40 = "C:\\" + std::string(37, 'D');
  Put("BBS/FILES.RA",
      FilesRa({AreaRecord("Utilities", "C:\\FILES\\UTIL"), AreaRecord("", "C:\\FILES\\NONAME", "C:\\L"),
               AreaRecord("No directory", "", "C:\\L"),
               AreaRecord("Games", "C:\\FILES\\GAMES\\", "C:\\LISTS\\GAMES"), AreaRecord("Full", dir40)}));
  EXPECT_EQ(Build(), -2);
  ASSERT_EQ(board_.AreaTable.Count, 3);
  ExpectSlot(1, "Utilities", "C:\\FILES\\UTIL\\", "C:\\FILES\\UTIL\\");
  ExpectSlot(2, "Games", "C:\\FILES\\GAMES\\", "C:\\LISTS\\GAMES\\");
  // A directory that fills its field still gets its backslash.
  ExpectSlot(3, "Full", dir40 + "\\", dir40 + "\\");
}

TEST_F(CatalogueTest, FilesRaRecordsWithABlankDirectoryAreNoAreas) {
  Put("BBS/FILES.RA", FilesRa({AreaRecord("Blank", "   "), AreaRecord("Blank list", "C:\\F", "  ")}));
  EXPECT_EQ(Build(), -2);
  ASSERT_EQ(board_.AreaTable.Count, 1);
  ExpectSlot(1, "Blank list", "C:\\F\\", "C:\\F\\");
}

TEST_F(CatalogueTest, FilesRaInTheCurrentDirectoryComesFirstAndExcludesFlsearchCtl) {
  Put("CWD/FILES.RA", FilesRa({AreaRecord("Here", "C:\\HERE")}));
  Put("BBS/FILES.RA", FilesRa({AreaRecord("There", "C:\\THERE")}));
  Put("BBS/FLSEARCH.CTL", Lines({"C:\\CTL Control"}));
  EXPECT_EQ(Build(), -2);
  ASSERT_EQ(board_.AreaTable.Count, 1);
  EXPECT_EQ(Slot(1).Name.View(), "Here");

  std::filesystem::remove(Host("CWD/FILES.RA"));
  EXPECT_EQ(Build(), -2);
  ASSERT_EQ(board_.AreaTable.Count, 1);
  EXPECT_EQ(Slot(1).Name.View(), "There");
}

TEST_F(CatalogueTest, AFilesRaWithoutUsableRecordsEndsTheProgram) {
  Put("BBS/FILES.RA", FilesRa({AreaRecord("", "C:\\X")}));
  Put("BBS/FLSEARCH.CTL", Lines({"C:\\CTL Control"}));
  EXPECT_EQ(Build(), 1);
  EXPECT_NE(ScreenLine(18).find("No file areas found!"), std::string::npos) << ScreenDump();
}

TEST_F(CatalogueTest, AFilesRaOfFewerRecordsGivesThemAndOneCutShortSaysSo) {
  const std::string two =
      AreaRecord("Utilities", "C:\\FILES\\UTIL") + AreaRecord("Games", "C:\\FILES\\GAMES");
  Put("BBS/FILES.RA", two);
  Text<80> notice;
  EXPECT_EQ(bbs::RunToEnd([&] { notice = BuildAreaTable(console_, board_); }), -2);
  EXPECT_EQ(board_.AreaTable.Count, 2);
  EXPECT_TRUE(notice.Empty());
  // The last record cut short: the whole ones come, and the chooser says so.
  Put("BBS/FILES.RA", two.substr(0, two.size() - 1));
  EXPECT_EQ(bbs::RunToEnd([&] { notice = BuildAreaTable(console_, board_); }), -2);
  EXPECT_EQ(board_.AreaTable.Count, 1);
  EXPECT_EQ(Slot(1).Name.View(), "Utilities");
  EXPECT_NE(notice.View().find("F I L E S . R A   I S   C U T   S H O R T"), std::string_view::npos);
}

// A board of 500 areas: every record past the 200 a FILES.RA usually
// holds, each in its own slot.
TEST_F(CatalogueTest, EveryRecordOfABigFilesRaTakesASlot) {
  std::vector<std::string> records;
  for (int i = 1; i <= 500; ++i)
    records.push_back(AreaRecord("Area " + std::to_string(i), "C:\\A" + std::to_string(i)));
  Put("BBS/FILES.RA", FilesRa(records));
  EXPECT_EQ(Build(), -2);
  EXPECT_EQ(board_.AreaTable.Count, 500);
  EXPECT_EQ(Slot(100).Name.View(), "Area 100");
  EXPECT_EQ(Slot(101).Name.View(), "Area 101");
  ExpectSlot(500, "Area 500", "C:\\A500\\", "C:\\A500\\");
}

TEST_F(CatalogueTest, ALengthByteBeyondItsFieldReadsOnlyTheField) {
  std::string r = AreaRecord(std::string(31, 'N'), std::string(40, 'F'), std::string(40, 'L'));
  r[0] = static_cast<char>(255);
  r[32] = static_cast<char>(41);
  r[73] = static_cast<char>(200);
  Put("BBS/FILES.RA", FilesRa({r}));
  EXPECT_EQ(Build(), -2);
  ExpectSlot(1, std::string(31, 'N'), std::string(40, 'F') + "\\", std::string(40, 'L') + "\\");
}

// ---- FLSEARCH.CTL ----

TEST_F(CatalogueTest, FlsearchCtlLinesGiveDirectoryAndName) {
  Put("BBS/FLSEARCH.CTL",
      Lines({"C:\\FILES\\GAMES Games_and_Puzzles", "C:\\FILES\\UTIL\\   Utilities for DOS",
             "C:\\D " + std::string(70, 'A') + " LASTNAME"}));
  EXPECT_EQ(Build(), -2);
  ASSERT_EQ(board_.AreaTable.Count, 3);
  ExpectSlot(1, "Games and Puzzles", "C:\\FILES\\GAMES\\", "C:\\FILES\\GAMES\\");
  ExpectSlot(2, "DOS", "C:\\FILES\\UTIL\\", "C:\\FILES\\UTIL\\");
  // Only the first 80 characters of a line are read.
  ExpectSlot(3, "LAST", "C:\\D\\", "C:\\D\\");
}

// A directory longer than an area name is kept whole: cut, it would name
// another directory (a parent of the area's, or none).
TEST_F(CatalogueTest, FlsearchCtlDirectoriesOfAnyLengthUpToALineAreKeptWhole) {
  const std::string parent = "C:\\" + std::string(36, 'P') + "\\";  // 40 characters
  const std::string longest = "C:\\" + std::string(75, 'X');        // 78: the whole line is 80
  Put("BBS/FLSEARCH.CTL", Lines({parent + "sub Deep", longest + " N"}));
  EXPECT_EQ(Build(), -2);
  ASSERT_EQ(board_.AreaTable.Count, 2);
  ExpectSlot(1, "Deep", parent + "sub\\", parent + "sub\\");
  ExpectSlot(2, "N", longest + "\\", longest + "\\");
}

TEST_F(CatalogueTest, FlsearchCtlLinesWithoutADirectoryTakeNoSlot) {
  Put("BBS/FLSEARCH.CTL", Lines({"NOBLANK", "", "C:\\A Area_A", "", " C:\\B Leading_blank", "   ", " Root"}));
  EXPECT_EQ(Build(), -2);
  ASSERT_EQ(board_.AreaTable.Count, 1);
  ExpectSlot(1, "Area A", "C:\\A\\", "C:\\A\\");
}

TEST_F(CatalogueTest, EveryFlsearchCtlLineTakesASlot) {
  std::vector<std::string> lines;
  for (int i = 1; i <= 500; ++i) lines.push_back("C:\\A" + std::to_string(i) + " Area_" + std::to_string(i));
  Put("BBS/FLSEARCH.CTL", Lines(lines));
  EXPECT_EQ(Build(), -2);
  EXPECT_EQ(board_.AreaTable.Count, 500);
  ExpectSlot(100, "Area 100", "C:\\A100\\", "C:\\A100\\");
  ExpectSlot(101, "Area 101", "C:\\A101\\", "C:\\A101\\");
  ExpectSlot(500, "Area 500", "C:\\A500\\", "C:\\A500\\");
}

TEST_F(CatalogueTest, NoCatalogueAtAllIsAFatalError) {
  EXPECT_EQ(Build(), 1);
  EXPECT_NE(ScreenLine(18).find("FLSEARCH.CTL not found!"), std::string::npos) << ScreenDump();
}

TEST_F(CatalogueTest, ASystemDirectoryThatIsNotThereIsNamedSo) {
  MakeDirs(Host("Sysop_Files"));
  struct Case {
    std::string systemDir;
    std::string message;
  };
  const Case cases[] = {
      {"C:\\NOSUCH\\", "System directory not found!"},
      {"Z:\\BBS\\", "Drive Z: has no ZUB_DRIVE_Z mapping"},
      {Host("absent/sysop_files") + "\\", "System directory not found!"},
      {"C:\\BBS\\NOTES.TXT\\", "System directory not found!"},  // a file
      // There, but without the file.
      {"C:\\BBS\\", "FLSEARCH.CTL not found!"},
      {Host("SYSOP_FILES") + "\\", "FLSEARCH.CTL not found!"},
      {"", "FLSEARCH.CTL not found!"},
  };
  Put("BBS/NOTES.TXT", "a file, not a directory");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.systemDir);
    board_.SystemDir = c.systemDir;
    EXPECT_EQ(Build(), 1);
    EXPECT_NE(ScreenLine(18).find(c.message), std::string::npos) << ScreenDump();
  }
}

TEST_F(CatalogueTest, AnEmptyFlsearchCtlIsAFatalError) {
  Put("BBS/FLSEARCH.CTL", "");
  EXPECT_EQ(Build(), 1);
  EXPECT_NE(ScreenLine(18).find("No file areas found!"), std::string::npos);
}

}  // namespace
