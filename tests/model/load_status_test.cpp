// What a load reports besides the list: a file directory that cannot be
// searched, a list file that cannot be read, and the load of an area that
// has no list file yet.
#include <string>

#include "editor/filelist/load_list.h"
#include "tests/model/model_tree.h"

namespace {

using model::ModelTree;

TEST_F(ModelTree, AFileDirectoryThatCannotBeSearchedLeavesEveryListedFileMissing) {
  const int area = AddArea("Gone", "FILES/GONE", "LISTS/GONE");
  Put("LISTS/GONE/FILES.BBS", "A.ZIP         a\r\nB.ZIP         b\r\n");
  std::filesystem::remove(Host("FILES/GONE"));
  AreaList list;
  EXPECT_EQ(Load(area, list), LoadStatus::DirectoryUnread);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_TRUE(list.At(1).Missing && list.At(2).Missing);

  // There, but empty: searched, nothing found.
  MakeDirs(Host("FILES/GONE"));
  EXPECT_EQ(Load(area, list), LoadStatus::Loaded);
  EXPECT_EQ(list.Count(), 2);
}

TEST_F(ModelTree, AnAreaWithoutAListLoadsItsFilesAloneAndGetsNoList) {
  const int area = AddArea("New", "FILES/NEW", "LISTS/NEW");
  Put("FILES/NEW/B.ZIP", "b");
  Put("FILES/NEW/A.ZIP", "a");
  AreaList list;
  ASSERT_EQ(Load(area, list), LoadStatus::Loaded);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.At(1).Name.View(), "A.ZIP");
  EXPECT_EQ(list.At(2).Name.View(), "B.ZIP");
  EXPECT_FALSE(list.At(1).FromLine || list.At(1).Keep || list.At(1).Missing);
  EXPECT_FALSE(PathExists(Host("LISTS/NEW/files.bbs")));
}

TEST_F(ModelTree, AListFileThatCannotBeReadIsReportedAndClosed) {
  // A file open for writing cannot be read from.
  const int area = AddArea("Area", "FILES/AREA", "FILES/AREA");
  dos::File notForReading;
  ASSERT_EQ(
      dos::TextCreate(notForReading, std::string(board_.AreaTable.Slot[area].ListDir.View()) + "NEW.BBS"),
      dos::kOk);
  AreaList list;
  list.FileDir = board_.AreaTable.Slot[area].FileDir;
  EXPECT_EQ(LoadList(list, notForReading, board_.StartStamp), LoadStatus::ReadFailed);
  EXPECT_EQ(dos::Close(notForReading), dos::kFileNotOpen);
}

}  // namespace
