// Tests of a GIF picture's size and colours put before an entry's description.
#include "editor/filelist/picture_summary.h"

#include <string>

#include "editor/filelist/file_list.h"
#include "tests/editor/listscreen/list_fixture.h"
#include "tests/support/gif_maker.h"
#include "tests/support/temp_dir.h"

namespace {

class PictureSummaryTest : public ListTest {
 protected:
  void SetUp() override {
    ListTest::SetUp();
    list_.FileDir = dir.path() + "/";
  }
  // The description the summary gives a picture of these bytes.
  std::string Summary(const std::string& bytes, const std::string& description) {
    WriteFile(dir / "PIC.GIF", bytes);
    FileEntry e;
    e.Name = "PIC.GIF";
    e.Description = description;
    PictureSummary(e, list_.FileDir);
    return std::string(e.Description.View());
  }
  TempDir dir;
};

TEST_F(PictureSummaryTest, SizeAndColoursGoBeforeTheDescription) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string description;
    std::string result;
  };
  const Case cases[] = {
      {"GIF87a", Gif("GIF87a", 640, 480, 0xF7), "Sunset", "640x480x256 Sunset"},
      {"GIF89a", Gif("GIF89a", 640, 480, 0x07), "Sunset", "640x480x256 Sunset"},
      {"bits 000: two colours", Gif("GIF89a", 32, 16, 0xF8), "Logo", "32x16x2 Logo"},
      {"bits 011", Gif("GIF89a", 1, 2, 0x03), "", "1x2x16 "},
      {"five digits keep four", Gif("GIF89a", 12345, 65535, 0x04), "Big", "1234x6553x32 Big"},
      {"another signature is no picture", Gif("JUNK!!", 100, 200, 0x05), "d", "d"},
      {"nor is a GIF of another version", Gif("GIF90a", 100, 200, 0x05), "d", "d"},
      {"a size the description starts with is replaced", Gif("GIF89a", 640, 480, 0x07), "320x200x16 Sunset",
       "640x480x256 Sunset"},
      {"a text that only looks like one stays", Gif("GIF89a", 640, 480, 0x07), "3x4 Sunset",
       "640x480x256 3x4 Sunset"},
      {"exactly 16 bytes", Gif("GIF89a", 8, 9, 0x01, 16), "d", "8x9x4 d"},
      {"15 bytes are not read", Gif("GIF89a", 8, 9, 0x01, 15), "d", "d"},
      {"cut to 47", Gif("GIF89a", 640, 480, 0x07), std::string(40, 'x'),
       "640x480x256 " + std::string(35, 'x')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Summary(c.bytes, c.description), c.result);
  }
}

TEST_F(PictureSummaryTest, TwiceGivesOneSummary) {
  WriteFile(dir / "PIC.GIF", Gif("GIF89a", 640, 480, 0x07));
  FileEntry e;
  e.Name = "PIC.GIF";
  e.Description = "Sunset";
  e.Keep = true;
  e.Tag = true;
  EXPECT_TRUE(PictureSummary(e, list_.FileDir));
  EXPECT_TRUE(PictureSummary(e, list_.FileDir));
  EXPECT_EQ(e.Description, "640x480x256 Sunset");
  EXPECT_EQ(e.Name, "PIC.GIF");
  EXPECT_TRUE(e.Keep);
  EXPECT_TRUE(e.Tag);
}

TEST_F(PictureSummaryTest, FileThatCannotBeOpenedChangesNothing) {
  FileEntry e;
  e.Name = "ABSENT.GIF";
  e.Description = "d";
  PictureSummary(e, list_.FileDir);
  EXPECT_EQ(e.Description, "d");
}

TEST_F(PictureSummaryTest, NameThatIsNotAPlainFileNameIsNeverOpened) {
  MakeDirs(dir / "SUB");
  WriteFile(dir / "SUB/PIC.GIF", Gif("GIF89a", 640, 480, 0x07));
  for (const char* name : {"SUB\\PIC.GIF", "SUB/PIC.GIF"}) {
    FileEntry e;
    e.Name = name;
    e.Description = "d";
    PictureSummary(e, list_.FileDir);
    EXPECT_EQ(e.Description, "d") << name;
  }
}

}  // namespace
