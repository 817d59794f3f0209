// Lines appended at the end of a list, as a move into an area and the
// batch mode's add write them: the list keeps its form.
#include "editor/filelist/list_append.h"

#include <sys/stat.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/model/model_tree.h"

namespace {

using model::ModelTree;

struct AppendCase {
  const char* what;
  const char* before;  // null: no list yet
  std::string after;
};

void PrintTo(const AppendCase& c, std::ostream* os) { *os << c.what; }

const std::vector<std::string> kLines = {"NEW.ZIP       New", "              its second line"};

const AppendCase kCases[] = {
    {"NoListYet", nullptr, "NEW.ZIP       New\r\n              its second line\r\n"},
    {"CrLf", "OLD.ZIP       Old\r\n",
     "OLD.ZIP       Old\r\nNEW.ZIP       New\r\n              its second line\r\n"},
    {"LfOnly", "OLD.ZIP       Old\n",
     "OLD.ZIP       Old\nNEW.ZIP       New\n              its second line\n"},
    // Lines of mixed ends: the first one's end is the list's.
    {"MixedLfFirst", "OLD.ZIP       Old\nTWO.ZIP       Two\r\n",
     "OLD.ZIP       Old\nTWO.ZIP       Two\r\nNEW.ZIP       New\n              its second line\n"},
    {"MixedCrLfFirst", "OLD.ZIP       Old\r\nTWO.ZIP       Two\n",
     "OLD.ZIP       Old\r\nTWO.ZIP       Two\nNEW.ZIP       New\r\n              its second line\r\n"},
    {"MixedCrFirst", "OLD.ZIP       Old\rTWO.ZIP       Two\r\n",
     "OLD.ZIP       Old\rTWO.ZIP       Two\r\nNEW.ZIP       New\r              its second line\r"},
    {"CtrlZTail", "OLD.ZIP       Old\r\n\x1a\x1a tail",
     "OLD.ZIP       Old\r\nNEW.ZIP       New\r\n              its second line\r\n\x1a\x1a tail"},
    {"LastLineOpen", "OLD.ZIP       Old",
     "OLD.ZIP       Old\r\nNEW.ZIP       New\r\n              its second line\r\n"},
};

class ListAppend : public model::ModelTree, public ::testing::WithParamInterface<AppendCase> {};

TEST_P(ListAppend, TheLinesGoAtTheEndOfTheTextInTheListsOwnForm) {
  MakeDirs(Host("AREA"));
  if (GetParam().before != nullptr) Put("AREA/FILES.BBS", GetParam().before);
  ASSERT_EQ(AppendToList(ListPathOf(Dir("AREA")), kLines), dos::kOk);
  const std::string name = GetParam().before != nullptr ? "AREA/FILES.BBS" : "AREA/files.bbs";
  EXPECT_EQ(ReadFile(Host(name)), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Lists, ListAppend, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.what); });

TEST_F(ModelTree, AListThatCannotTakeTheLinesIsLeftAsItIs) {
  Put("AREA/FILES.BBS", "OLD.ZIP       Old\r\n");
  ASSERT_EQ(chmod(Host("AREA/FILES.BBS").c_str(), 0444), 0);
  EXPECT_EQ(AppendToList(ListPathOf(Dir("AREA")), kLines), dos::kAccessDenied);
  EXPECT_EQ(ReadFile(Host("AREA/FILES.BBS")), "OLD.ZIP       Old\r\n");

  // A list that would pass the lines a list may hold.
  std::string full;
  for (int i = 0; i < kMaxEntries - 1; ++i) full += "X\r\n";
  Put("FULL/FILES.BBS", full);
  EXPECT_EQ(AppendToList(ListPathOf(Dir("FULL")), kLines), dos::kListFull);
  EXPECT_EQ(ReadFile(Host("FULL/FILES.BBS")), full);

  // A directory where no list can be made.
  EXPECT_EQ(AppendToList(ListPathOf(Dir("NOSUCH")), kLines), dos::kPathNotFound);
  EXPECT_FALSE(PathExists(Host("NOSUCH")));
}

}  // namespace
