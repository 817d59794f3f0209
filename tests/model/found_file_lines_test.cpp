// The lines a file found on disk gets when the batch mode adds it: the
// standard layout, and the description the file carries in itself.
#include "editor/filelist/found_file_lines.h"

#include <string>
#include <vector>

#include "tests/model/model_tree.h"
#include "tests/support/archive_maker.h"
#include "tests/support/gif_maker.h"

namespace {

class FoundFileLinesTest : public model::ModelTree {
 protected:
  void SetUp() override {
    ModelTree::SetUp();
    area_ = AddArea("Uploads", "FILES/UP", "LISTS/UP");
    Put("LISTS/UP/FILES.BBS", "OLD.ZIP       listed\r\n");
    Put("FILES/UP/OLD.ZIP", "old");
  }
  // The lines of the one file found that the list does not name.
  FoundFileLines Of(const std::string& name, const std::string& bytes) {
    Put("FILES/UP/" + name, bytes);
    EXPECT_EQ(Load(area_, list_), LoadStatus::Loaded);
    EXPECT_EQ(list_.Count(), 2);
    return FoundFileLinesOf(list_, 2, board_.StartStamp);
  }
  int area_ = 0;
  AreaList list_;
};

TEST_F(FoundFileLinesTest, AnArchiveGivesItsDescriptionAndContinuationLines) {
  const std::string diz =
      "  Zapper 2.1 - the fastest file zapper\r\n"
      "\tfor DOS and OS/2\r\n"
      "\r\n"
      "A line far longer than the forty-seven characters a line holds\r\n";
  const FoundFileLines f =
      Of("ZAPPER21.ZIP", MakeArchive(ArchiveKind::Zip, {{"ZAPPER.EXE", "MZ"}, {"FILE_ID.DIZ", diz}}));
  EXPECT_EQ(f.Description.View(), "Zapper 2.1 - the fastest file zapper");
  EXPECT_EQ(f.Lines, (std::vector<std::string>{
                         "ZAPPER21.ZIP  Zapper 2.1 - the fastest file zapper",
                         "                      for DOS and OS/2",
                         "              ",
                         "              A line far longer than the forty-seven",
                         "              characters a line holds",
                     }));
  // The list itself is not changed.
  EXPECT_EQ(list_.Count(), 2);
  EXPECT_EQ(list_.At(2).Description.View(), "*** No Description! ***");
}

TEST_F(FoundFileLinesTest, DescSdiWhenThereIsNoFileIdDiz) {
  const FoundFileLines f = Of("TOOL.LZH", MakeArchive(ArchiveKind::Lha, {{"DESC.SDI", "Tool of tools\r\n"}}));
  EXPECT_EQ(f.Lines, (std::vector<std::string>{"TOOL.LZH      Tool of tools"}));
}

TEST_F(FoundFileLinesTest, APictureGetsItsSizeAndAnyOtherFileAnEmptyDescription) {
  FoundFileLines f = Of("SUNSET.GIF", Gif("GIF89a", 640, 480, 0x07));
  EXPECT_EQ(f.Description.View(), "640x480x256");
  EXPECT_EQ(f.Lines, (std::vector<std::string>{"SUNSET.GIF    640x480x256"}));

  std::filesystem::remove(Host("FILES/UP/SUNSET.GIF"));
  f = Of("README.TXT", "just text");
  EXPECT_EQ(f.Description.View(), "");
  EXPECT_EQ(f.Lines, (std::vector<std::string>{"README.TXT    "}));

  std::filesystem::remove(Host("FILES/UP/README.TXT"));
  f = Of("EMPTY.ZIP", MakeArchive(ArchiveKind::Zip, {{"README.TXT", "no description inside"}}));
  EXPECT_EQ(f.Lines, (std::vector<std::string>{"EMPTY.ZIP     "}));
}

}  // namespace
