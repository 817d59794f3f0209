// Finding a text in every area: the matches of the lists and directories,
// each file once, what is no plain file left out or missing.
#include "editor/filelist/board_find.h"

#include <string>
#include <vector>

#include "tests/editor/filelist/bbs_tree.h"

namespace {

using bbs::Lines;

class BoardFindTest : public bbs::Tree {
 protected:
  void SetUp() override {
    bbs::Tree::SetUp();
    AddArea("Tools", "C:\\FILES\\TOOLS\\", "C:\\LISTS\\TOOLS\\");
    AddArea("Other", "C:\\FILES\\OTHER\\", "C:\\LISTS\\OTHER\\");
    Put("LISTS/TOOLS/FILES.BBS",
        Lines({"TOOL.ZIP      A tool", "              and more of the TOOL", "GONE.ZIP      Another tool",
               "TOOLDIR       A directory", "README.TXT    Nothing to see"}));
    Put("FILES/TOOLS/tool.zip", "t");
    Put("FILES/TOOLS/readme.txt", "r");
    Put("FILES/TOOLS/newtool.zip", "n");
    MakeDirs(Host("FILES/TOOLS/TOOLDIR"));
    MakeDirs(Host("FILES/TOOLS/TOOLS"));
    Put("LISTS/OTHER/FILES.BBS", Lines({"OTHER.ZIP     No match"}));
    Put("FILES/OTHER/Toolbox.arj", "b");
  }
};

struct Shown {
  int slot;
  int32_t entry;
  std::string name;
  bool missing, unlisted;
  bool operator==(const Shown&) const = default;
};

TEST_F(BoardFindTest, MatchesOfListsAndDirectoriesWithoutWhatIsNoFile) {
  std::vector<Shown> shown;
  for (const BoardMatch& m : FindInBoard(board_.AreaTable, "TOOL", board_.StartStamp, board_.TextPage))
    shown.push_back({m.Slot, m.Entry, std::string(m.Name.View()), m.Missing, m.Unlisted});
  // A listed name that is a directory is missing; an unlisted directory is
  // no match.
  const std::vector<Shown> wanted{{1, 1, "TOOL.ZIP", false, false},
                                  {1, 3, "GONE.ZIP", true, false},
                                  {1, 4, "TOOLDIR", true, false},
                                  {1, 6, "newtool.zip", false, true},
                                  {2, 2, "Toolbox.arj", false, true}};
  EXPECT_EQ(shown, wanted);
  EXPECT_TRUE(FindInBoard(board_.AreaTable, "quetzal", board_.StartStamp, board_.TextPage).empty());
}

}  // namespace
