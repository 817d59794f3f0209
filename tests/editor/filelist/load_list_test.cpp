// Loading an area's list: the FILES.BBS line format and the merge with the
// scan of the file directory.
#include "editor/filelist/load_list.h"

#include <sys/stat.h>

#include <ostream>
#include <string>
#include <vector>

#include "editor/filelist/list_line.h"
#include "tests/editor/filelist/bbs_tree.h"
#include "tests/support/screen.h"

namespace {

using bbs::Lines;

class LoadListTest : public bbs::Tree {
 protected:
  void SetUp() override {
    bbs::Tree::SetUp();
    MakeDirs(Host("FILES/UTIL"));
    AddArea("Utilities", "C:\\FILES\\UTIL\\", "C:\\FILES\\UTIL\\");
    Enter(1);
  }
  // Writes the list and loads it; the list file itself is not part of the
  // scan unless `listInFileDir`.
  void Load(const std::string& list, bool listInFileDir = false, const std::vector<std::string>& ignore = {},
            const LoadTakes& takes = {}) {
    if (!listInFileDir) {
      Put("LISTS/UTIL/FILES.BBS", list);
      list_.ListDir = "C:\\LISTS\\UTIL\\";
    } else {
      Put("FILES/UTIL/FILES.BBS", list);
    }
    ASSERT_EQ(dos::TextOpenRead(listFile_, std::string(list_.ListDir.View()) + "files.bbs"), dos::kOk);
    LoadList(list_, listFile_, board_.StartStamp, ignore, takes);
  }
  const FileEntry& Entry(int i) const { return list_.At(i); }
  std::string Name(int i) const { return std::string(Entry(i).Name.View()); }
  std::string Desc(int i) const { return std::string(Entry(i).Description.View()); }

  dos::File listFile_;
};

std::string Padded(const std::string& s, size_t n = 47) { return s + std::string(n - s.size(), ' '); }

struct LineCase {
  const char* what;
  std::string line;
  std::string name;
  std::string description;  // before padding to 47
};
// A failed case names its line, not its bytes.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.what; }

class ListLineTest : public LoadListTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(ListLineTest, ReadsNameAndDescriptionColumns) {
  Load(Lines({GetParam().line}));
  ASSERT_EQ(list_.Count(), 1);
  EXPECT_EQ(Name(1), GetParam().name);
  EXPECT_EQ(Desc(1), Padded(GetParam().description));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ListLineTest,
    ::testing::Values(
        LineCase{"description from column 15", "FOO.ZIP       Some text", "FOO.ZIP", "Some text"},
        LineCase{"text in column 14 starts the description", "FOO.ZIP      Some text", "FOO.ZIP",
                 "Some text"},
        LineCase{"the name keeps its letter case", "foo.zip       x", "foo.zip", "x"},
        LineCase{"blanks inside the name columns go", "FOO .ZIP     x", "FOO.ZIP", "x"},
        LineCase{"twelve-character name", "ABCDEFGH.ZIP  x", "ABCDEFGH.ZIP", "x"},
        LineCase{"a comment takes columns 1-12 as its name", "- Comment about files", "-Commentab",
                 "ut files"},
        LineCase{"a tab after the name ends it", "FOO.ZIP\tSome text", "FOO.ZIP", "Some text"},
        LineCase{"a name and two blanks, column 13 not blank", "2all.zip  12/15/2010 06:34 PM  11258 Bytes",
                 "2all.zip", "12/15/2010 06:34 PM  11258 Bytes"},
        LineCase{"a ten-character name and two blanks keep the text whole", "jump20.zip  12/15/2010",
                 "jump20.zip", "12/15/2010"},
        LineCase{"a short name and a short text", "a.zip  hi", "a.zip", "hi"},
        LineCase{"columns that read as no DOS name", "a.zip  x    yy", "a.zip", "x    yy"},
        LineCase{"a name padded inside stays in its columns", "FOO     .ZIP  x", "FOO.ZIP", "x"},
        LineCase{"a first word longer than 12 keeps the columns", "ABCDEFGHIJKLM.ZIP x", "ABCDEFGHIJKL",
                 ".ZIP x"},
        // At the limits of a DOS name and of the 12 name columns.
        LineCase{"a first word of 8 letters is a name", "LONGNAME ab  text", "LONGNAME", "ab  text"},
        LineCase{"a first word of 9 letters is none: the columns", "LONGNAME9 ab  text", "LONGNAME9ab",
                 "text"},
        LineCase{"a first word with a 3-letter extension is a name", "ab.cde f     hi", "ab.cde", "f     hi"},
        LineCase{"a first word with a 4-letter extension is none", "ab.cdef g    hi", "ab.cdefg", "hi"},
        LineCase{"a 12-character name and tabs", "ABCDEFGH.ZIP\t\tSome text", "ABCDEFGH.ZIP", "Some text"},
        LineCase{"a 13-character first word and a tab keep the columns", "ABCDEFGHI.ZIP\tx", "ABCDEFGHI.ZI",
                 "\tx"},
        LineCase{"a comment line keeps the columns", "-Games: arcade and more", "-Games:arca", "e and more"},
        LineCase{"continuation line", std::string(31, ' ') + "more", "", std::string(17, ' ') + "more"},
        LineCase{"empty line", "", "", ""},
        LineCase{"text beyond column 61 is not read", "LONG.TXT      " + std::string(47, 'd') + "LOST",
                 "LONG.TXT", std::string(47, 'd')},
        LineCase{"characters 0 in the name columns go", std::string("A\0B.ZIP", 7) + "       x", "AB.ZIP",
                 "x"}),
    [](const auto& p) {
      std::string s = p.param.what;
      for (char& c : s)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
      return s;
    });

TEST_F(LoadListTest, LineEntriesAreKeptMissingAndCarryTheStartStamp) {
  Load(Lines({"GONE.ZIP      not on disk", "-", ""}));
  ASSERT_EQ(list_.Count(), 3);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(Entry(i).Keep, 1);
    EXPECT_EQ(Entry(i).Missing, 1);
    EXPECT_EQ(Entry(i).Move + Entry(i).Tag + Entry(i).Stamp, 0);
    EXPECT_EQ(Entry(i).Date, bbs::ClockStamp());
  }
}

// The load notes zub's own temporaries it finds in the file and list
// directories, for the commit to clear; an area without any notes none.
TEST_F(LoadListTest, TheLoadNotesTheTemporariesALeftoverRunLeft) {
  Put("FILES/UTIL/TOOL.ZIP", "tool");
  Load(Lines({"TOOL.ZIP      A tool"}));
  EXPECT_TRUE(list_.Loaded.FileDirTemporaries.empty());
  EXPECT_TRUE(list_.Loaded.ListDirTemporaries.empty());
  Put("FILES/UTIL/.zub-1-3.tmp", "half a copy");
  Put("LISTS/UTIL/.zub-1-4.tmp", "half a list");
  Load(Lines({"TOOL.ZIP      A tool"}));
  EXPECT_EQ(list_.Loaded.FileDirTemporaries, std::vector<std::string>{".zub-1-3.tmp"});
  EXPECT_EQ(list_.Loaded.ListDirTemporaries, std::vector<std::string>{".zub-1-4.tmp"});
  ASSERT_EQ(list_.Count(), 1);  // a temporary is never a file of the area
}

TEST_F(LoadListTest, TextEndsAtCtrlZAndAtALastLineWithoutLineEnd) {
  Load(
      "A.ZIP         one\r\nB.ZIP         two\x1A"
      "C.ZIP         after\r\n");
  ASSERT_EQ(list_.Count(), 2);
  EXPECT_EQ(Name(2), "B.ZIP");
  Load("A.ZIP         one\r\nB.ZIP         no line end");
  ASSERT_EQ(list_.Count(), 2);
  EXPECT_EQ(Desc(2), Padded("no line end"));
}

TEST_F(LoadListTest, CharactersBeyondTheEightiethOfALineAreSkipped) {
  Load(Lines({"A.ZIP         " + std::string(100, 'x'), "B.ZIP         next"}));
  ASSERT_EQ(list_.Count(), 2);
  EXPECT_EQ(Name(2), "B.ZIP");
}

TEST_F(LoadListTest, EmptyListAndEmptyDirectoryGiveNoEntries) {
  Load("");
  EXPECT_EQ(list_.Count(), 0);
}

TEST_F(LoadListTest, ListedFilesFoundOnDiskTakeTheirDate) {
  const DateTime date{1994, 3, 4, 5, 6, 8};
  Put("FILES/UTIL/FOO.ZIP", "data", date);
  Load(Lines({"foo.zip       Foo", "BAR.ZIP       Bar", "FOO.ZIP       Foo again"}));
  ASSERT_EQ(list_.Count(), 3);
  for (int i : {1, 3}) {
    EXPECT_EQ(Entry(i).Missing, 0) << i;
    EXPECT_EQ(Entry(i).Keep, 1) << i;
    EXPECT_EQ(Entry(i).Date, date) << i;
  }
  EXPECT_EQ(Entry(2).Missing, 1);
  EXPECT_EQ(Entry(2).Date, bbs::ClockStamp());
}

// Names keep their letters: a listed name stays as the list writes it and
// finds its file in any case; a file the list does not name comes in as it
// stands on disk.
TEST_F(LoadListTest, NamesKeepTheirLetterCase) {
  Put("FILES/UTIL/550_util.zip", "util");
  Put("FILES/UTIL/ReadMe.Md", "read me");
  Load(Lines({"550_UTIL.ZIP  Utilities"}));
  ASSERT_EQ(list_.Count(), 2);
  EXPECT_EQ(Name(1), "550_UTIL.ZIP");
  EXPECT_EQ(Entry(1).DiskName, "550_util.zip");
  EXPECT_FALSE(Entry(1).Missing);
  EXPECT_EQ(Name(2), "ReadMe.Md");
  EXPECT_EQ(OnDiskName(Entry(2)), "ReadMe.Md");
  // The line of the listed file, unchanged, stays as it was.
  EXPECT_EQ(EntryLine(Entry(1)), "550_UTIL.ZIP  Utilities");
  EXPECT_EQ(EntryLine(Entry(2)), "ReadMe.Md     *** No Description! ***");
}

TEST_F(LoadListTest, UnlistedFilesAreAppendedNotKept) {
  const DateTime date{1995, 12, 31, 23, 59, 58};
  Put("FILES/UTIL/NEWTOOL.ZIP", "new", date);
  Load(Lines({"OLD.ZIP       Old"}));
  ASSERT_EQ(list_.Count(), 2);
  EXPECT_EQ(Name(2), "NEWTOOL.ZIP");
  EXPECT_EQ(Desc(2), "*** No Description! ***");
  EXPECT_EQ(Entry(2).Date, date);
  EXPECT_EQ(Entry(2).Keep + Entry(2).Missing + Entry(2).Move + Entry(2).Tag + Entry(2).Stamp, 0);
}

// Files matching an ignore pattern stay out of the list and are not told
// as passed over; a listed one is merged as any other, and one listed but
// gone is still missing.
TEST_F(LoadListTest, IgnoredFilesStayOutUnlessListed) {
  for (const char* name :
       {"README.md", "NOTES.TXT", "LISTED.TXT", "NEW.ZIP", "release-notes.txt", "Long name.zip"})
    Put(std::string("FILES/UTIL/") + name, "x");
  Load(Lines({"LISTED.TXT    Listed", "GONE.TXT      Gone"}), false, {"README.*", "*.txt"});
  ASSERT_EQ(list_.Count(), 3);
  EXPECT_EQ(Name(1), "LISTED.TXT");
  EXPECT_FALSE(Entry(1).Missing);
  EXPECT_EQ(Name(2), "GONE.TXT");
  EXPECT_TRUE(Entry(2).Missing);
  EXPECT_EQ(Name(3), "NEW.ZIP");
  EXPECT_EQ(list_.Ignored, (std::vector<std::string>{"Long name.zip"}));
}

// A read-only file (a CD-ROM area) is there: its date, no missing mark,
// marked read-only; a directory is no file of the area.
TEST_F(LoadListTest, ReadOnlyFilesArePresentAndDirectoriesAreNeverMerged) {
  const DateTime old{1994, 6, 1, 12, 0, 0};
  Put("FILES/UTIL/RO.ZIP", "x", old);
  chmod(Host("FILES/UTIL/RO.ZIP").c_str(), 0444);
  Put("FILES/UTIL/ROLOOSE.ZIP", "x");
  chmod(Host("FILES/UTIL/ROLOOSE.ZIP").c_str(), 0444);
  Put("FILES/UTIL/RW.ZIP", "x");
  MakeDirs(Host("FILES/UTIL/SUBDIR"));
  Load(Lines({"RO.ZIP        read-only", "SUBDIR        a directory", "RW.ZIP        writable"}));
  ASSERT_EQ(list_.Count(), 4);
  EXPECT_FALSE(Entry(1).Missing);
  EXPECT_TRUE(Entry(1).ReadOnly);
  EXPECT_EQ(Entry(1).Date, old);
  EXPECT_TRUE(Entry(2).Missing);
  EXPECT_FALSE(Entry(3).ReadOnly);
  EXPECT_EQ(Name(4), "ROLOOSE.ZIP");
  EXPECT_TRUE(Entry(4).ReadOnly);
  EXPECT_FALSE(Entry(4).Keep);
}

// The sizes a load can give, by entry number, from its own stats: a name's
// every entry has its file's, a continuation line and a missing file none.
TEST_F(LoadListTest, SizesComeByEntryFromTheLoadsOwnStats) {
  Put("FILES/UTIL/foo.zip", "four");
  Put("FILES/UTIL/new.zip", "seven b");
  std::vector<int32_t> sizes;
  LoadTakes takes;
  takes.Sizes = &sizes;
  Load(Lines({"FOO.ZIP       Foo", "              more of it", "GONE.ZIP      Gone", "Foo.Zip       again"}),
       false, {}, takes);
  ASSERT_EQ(list_.Count(), 5);
  EXPECT_EQ(Name(5), "new.zip");
  EXPECT_EQ(sizes, (std::vector<int32_t>{0, 4, 0, 0, 4, 7}));
}

// Without stats the directory's names alone are merged: a listed file
// found is not missing but keeps the start stamp, and a directory comes in
// as a file, for the reader to look at.
TEST_F(LoadListTest, WithoutStatsTheNamesAloneAreMerged) {
  Put("FILES/UTIL/FOO.ZIP", "x", DateTime{1994, 6, 1, 12, 0, 0});
  Put("FILES/UTIL/new.zip", "x");
  MakeDirs(Host("FILES/UTIL/SUBDIR"));
  LoadTakes takes;
  takes.Stats = false;
  Load(Lines({"FOO.ZIP       Foo", "GONE.ZIP      Gone"}), false, {}, takes);
  ASSERT_EQ(list_.Count(), 4);
  EXPECT_FALSE(Entry(1).Missing);
  EXPECT_EQ(Entry(1).Date, board_.StartStamp);
  EXPECT_TRUE(Entry(2).Missing);
  EXPECT_EQ(Name(3), "new.zip");
  EXPECT_EQ(Name(4), "SUBDIR");
}

TEST_F(LoadListTest, AListFileAmongTheFilesIsNoFileOfTheArea) {
  // The area's own list, in whatever letter case it stands on disk.
  for (const char* name : {"FILES.BBS", "files.bbs", "Files.Bbs"}) {
    SCOPED_TRACE(name);
    std::filesystem::remove_all(Host("FILES/UTIL"));
    Put(std::string("FILES/UTIL/") + name, Lines({"A.ZIP         a"}));
    list_.ListDir = list_.FileDir;
    ASSERT_EQ(dos::TextOpenRead(listFile_, "C:\\FILES\\UTIL\\files.bbs"), dos::kOk);
    LoadList(list_, listFile_, board_.StartStamp);
    ASSERT_EQ(list_.Count(), 1);
    EXPECT_EQ(Name(1), "A.ZIP");
  }
  // Another area's list sharing the directory is none either; a list line
  // naming it still finds it.
  list_.ListDir = "C:\\LISTS\\UTIL\\";
  Load(Lines({"A.ZIP         a", "files.bbs     the other area's list"}));
  ASSERT_EQ(list_.Count(), 2);
  EXPECT_FALSE(Entry(2).Missing);
}

TEST_F(LoadListTest, AMissingFileDirectoryLeavesEveryEntryMissing) {
  list_.FileDir = "C:\\NOWHERE\\";
  Load(Lines({"A.ZIP         a"}));
  ASSERT_EQ(list_.Count(), 1);
  EXPECT_EQ(Entry(1).Missing, 1);
}

TEST_F(LoadListTest, AListAsLongAsTheLimitLoads) {
  std::string list;
  for (int i = 0; i < kMaxEntries; ++i) list += "\r\n";
  Load(list);
  EXPECT_EQ(list_.Count(), kMaxEntries);
}

TEST_F(LoadListTest, ALineBeyondTheLimitIsTooManyFiles) {
  std::string list;
  for (int i = 0; i < kMaxEntries; ++i) list += "A.ZIP         a\r\n";
  list += "\r\n";  // even an empty line counts
  Put("LISTS/UTIL/FILES.BBS", list);
  list_.ListDir = "C:\\LISTS\\UTIL\\";
  ASSERT_EQ(dos::TextOpenRead(listFile_, "C:\\LISTS\\UTIL\\files.bbs"), dos::kOk);
  EXPECT_EQ(LoadList(list_, listFile_, board_.StartStamp), LoadStatus::TooManyFiles);
  EXPECT_EQ(listFile_.fd, -1);  // closed
}

TEST_F(LoadListTest, FilesBeyondTheLimitAreLeftOut) {
  std::string list;
  for (int i = 0; i < kMaxEntries - 2; ++i) list += "-\r\n";
  for (const char* n : {"A.ZIP", "B.ZIP", "C.ZIP", "D.ZIP"}) Put(std::string("FILES/UTIL/") + n, n);
  Load(list);
  EXPECT_EQ(list_.Count(), kMaxEntries);
  // Two of the four came in; all four stay on disk.
  int appended = 0;
  for (const char* n : {"A.ZIP", "B.ZIP", "C.ZIP", "D.ZIP"}) {
    appended += (Name(kMaxEntries - 1) == n) + (Name(kMaxEntries) == n);
    EXPECT_TRUE(PathExists(Host(std::string("FILES/UTIL/") + n)));
  }
  EXPECT_EQ(appended, 2);
}

}  // namespace
