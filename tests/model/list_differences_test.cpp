// Where a list and its file directory differ, as the batch mode reports it:
// the list's file lines whose file is not there, and the files it does not
// name, never a list lying among the files.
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
    const ListDifferences d = DifferencesOf(list);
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
      "RO.ZIP        a read-only file is there\r\n"
      "SUB           a directory is no file of the area\r\n"
      "foo.zip       listed twice, in lower case\r\n");
  for (const char* name : {"FOO.ZIP", "RO.ZIP", "NEW.TXT", "OTHER.ZIP"})
    Put(std::string("FILES/UTIL/") + name, name);
  ASSERT_EQ(chmod(Host("FILES/UTIL/RO.ZIP").c_str(), 0444), 0);
  MakeDirs(Host("FILES/UTIL/SUB"));
  Put("FILES/UTIL/LONG_NAME_NOT_DOS.ZIP", "not a DOS name: no file of the area");

  std::vector<std::string> missing, unlisted;
  Differences(area, missing, unlisted);
  EXPECT_EQ(missing, (std::vector<std::string>{"GONE.ZIP", "SUB"}));
  EXPECT_EQ(unlisted, (std::vector<std::string>{"NEW.TXT", "OTHER.ZIP"}));
}

TEST_F(ListDifferencesTest, AListAmongTheFilesIsNoFileOfTheArea) {
  // Its own list, the list of an area that keeps its list here, one left
  // behind, and one linked to another area's list, in any letter case.
  const int own = AddArea("Own", "FILES/OWN", "FILES/OWN");
  AddArea("Listed here", "FILES/ELSEWHERE", "FILES/SHARED");
  const int shared = AddArea("Shares a directory", "FILES/SHARED", "LISTS/SHARED");
  const int stray = AddArea("Stray", "FILES/STRAY", "LISTS/STRAY");
  const int linked = AddArea("Linked", "FILES/LINKED", "LISTS/LINKED");
  Put("FILES/OWN/FILES.BBS", "A.ZIP         a\r\n");
  Put("FILES/OWN/A.ZIP", "a");
  Put("FILES/SHARED/files.bbs", "");
  Put("LISTS/SHARED/FILES.BBS", "");
  Put("FILES/STRAY/Files.Bbs", "an old list left behind");
  std::filesystem::create_symlink(Host("LISTS/SHARED/FILES.BBS"), Host("FILES/LINKED/FILES.BBS"));
  for (const int area : {own, shared, stray, linked}) {
    SCOPED_TRACE(area);
    std::vector<std::string> missing, unlisted;
    Differences(area, missing, unlisted);
    EXPECT_TRUE(missing.empty());
    EXPECT_TRUE(unlisted.empty());
  }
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
