// Where a list and its file directory differ, as the batch mode reports it:
// the list's file lines whose file is not there, and the files it does not
// name, but for the lists of the board's areas lying among the files.
#include "editor/filelist/list_differences.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/model/model_tree.h"

namespace {

class ListDifferencesTest : public model::ModelTree {
 protected:
  std::vector<std::string> Names(const AreaList& list, const std::vector<int32_t>& entries) {
    std::vector<std::string> names;
    for (const int32_t i : entries) names.emplace_back(list.At(i).Name.View());
    return names;
  }
  void Differences(int slot, std::vector<std::string>& missing, std::vector<std::string>& unlisted) {
    AreaList list;
    ASSERT_EQ(Load(slot, list), LoadStatus::Loaded);
    const ListDifferences d = DifferencesOf(list, board_.AreaTable);
    missing = Names(list, d.Missing);
    unlisted = Names(list, d.Unlisted);
  }
};

TEST_F(ListDifferencesTest, OnlyFileLinesCanBeMissingAndOnlyFilesFoundUnlisted) {
  const int area = AddArea("Utilities", "FILES/UTIL", "LISTS/UTIL");
  Put("LISTS/UTIL/FILES.BBS",
      " Utilities of the month, a heading line\r\n"
      "FOO.ZIP       present\r\n"
      "GONE.ZIP      gone\r\n"
      "              its second line\r\n"
      "\r\n"
      "- New this week\r\n"
      "   another heading after a comment\r\n"
      "RO.ZIP        a read-only file counts as not there\r\n"
      "SUB           a directory is no file of the area\r\n"
      "foo.zip       listed twice, in lower case\r\n");
  for (const char* name : {"FOO.ZIP", "RO.ZIP", "NEW.TXT", "OTHER.ZIP"})
    Put(std::string("FILES/UTIL/") + name, name);
  ASSERT_EQ(chmod(Host("FILES/UTIL/RO.ZIP").c_str(), 0444), 0);
  MakeDirs(Host("FILES/UTIL/SUB"));
  Put("FILES/UTIL/LONG_NAME_NOT_DOS.ZIP", "not a DOS name: no file of the area");

  std::vector<std::string> missing, unlisted;
  Differences(area, missing, unlisted);
  EXPECT_EQ(missing, (std::vector<std::string>{"GONE.ZIP", "RO.ZIP", "SUB"}));
  EXPECT_EQ(unlisted, (std::vector<std::string>{"NEW.TXT", "OTHER.ZIP"}));
}

TEST_F(ListDifferencesTest, TheListsOfTheBoardAmongTheFilesAreNoFilesOfTheArea) {
  // Its own list among its files, and the list of an area that keeps its
  // list in this directory.
  const int own = AddArea("Own", "FILES/OWN", "FILES/OWN");
  AddArea("Listed here", "FILES/ELSEWHERE", "FILES/OWN2");
  const int shared = AddArea("Shares a directory", "FILES/OWN2", "LISTS/SHARED");
  Put("FILES/OWN/FILES.BBS", "A.ZIP         a\r\n");
  Put("FILES/OWN/A.ZIP", "a");
  Put("FILES/OWN2/FILES.BBS", "");
  Put("LISTS/SHARED/files.bbs", "");
  std::vector<std::string> missing, unlisted;
  Differences(own, missing, unlisted);
  EXPECT_TRUE(missing.empty());
  EXPECT_TRUE(unlisted.empty());
  Differences(shared, missing, unlisted);
  EXPECT_TRUE(unlisted.empty());

  // A FILES.BBS that is no area's list is a file like any other, and one
  // linked to an area's list is that list.
  const int stray = AddArea("Stray", "FILES/STRAY", "LISTS/STRAY");
  Put("FILES/STRAY/FILES.BBS", "an old list left behind");
  Differences(stray, missing, unlisted);
  EXPECT_EQ(unlisted, (std::vector<std::string>{"FILES.BBS"}));
  std::filesystem::remove(Host("FILES/STRAY/FILES.BBS"));
  std::filesystem::create_symlink(Host("LISTS/SHARED/files.bbs"), Host("FILES/STRAY/files.bbs"));
  Differences(stray, missing, unlisted);
  EXPECT_TRUE(unlisted.empty());
}

TEST_F(ListDifferencesTest, AListInStepHasNoDifferences) {
  const int area = AddArea("Games", "FILES/GAMES", "FILES/GAMES");
  Put("FILES/GAMES/FILES.BBS", "DOOM.ZIP      Doom\r\n              shareware\r\n- end\r\n");
  Put("FILES/GAMES/DOOM.ZIP", "doom");
  std::vector<std::string> missing, unlisted;
  Differences(area, missing, unlisted);
  EXPECT_TRUE(missing.empty());
  EXPECT_TRUE(unlisted.empty());
}

}  // namespace
