// FileExists, the file size query and the extension test.
#include "common/file_utils.h"

#include <sys/stat.h>

#include "tests/common/common_fixture.h"

namespace {

class FileUtilsTest : public CommonTest {
 protected:
  void SetUp() override {
    CommonTest::SetUp();
    MakeDirs(C("AREA1"));
    MakeDirs(C("AREA2"));
    WriteFile(C("AREA1/TOOL.ZIP"), std::string(5000, 't'));
    WriteFile(C("AREA1/EMPTY.TXT"), "");
    WriteFile(C("AREA1/RO.ZIP"), "read only");
    chmod(C("AREA1/RO.ZIP").c_str(), 0444);
    WriteFile(C("AREA1/long name.zip"), "long");
  }
};

TEST_F(FileUtilsTest, FileExistsForFilesAndDirectories) {
  const std::pair<const char*, bool> cases[] = {
      {"C:\\AREA1\\TOOL.ZIP", true},  {"c:\\area1\\tool.zip", true},
      {"C:\\AREA1\\RO.ZIP", true},    {"C:\\AREA1", true},
      {"C:\\AREA1\\*.ZIP", true},     {"C:\\AREA1\\NONE.ZIP", false},
      {"C:\\NODIR\\TOOL.ZIP", false}, {"C:\\AREA1\\long name.zip", false},
      {"Q:\\TOOL.ZIP", false},        {"C:\\AREA2\\*.*", false},
  };
  for (const auto& [path, exists] : cases) {
    SCOPED_TRACE(path);
    EXPECT_EQ(FileExists(path), exists);
  }
}

TEST_F(FileUtilsTest, FileSizeOf) {
  const std::pair<const char*, int32_t> cases[] = {
      {"C:\\AREA1\\TOOL.ZIP", 5000}, {"C:\\AREA1\\EMPTY.TXT", 0}, {"C:\\AREA1\\RO.ZIP", 9},
      {"C:\\AREA1\\NONE.ZIP", -1},   {"C:\\AREA1", -1},           {"C:\\AREA1\\long name.zip", -1},
  };
  for (const auto& [path, size] : cases) {
    SCOPED_TRACE(path);
    EXPECT_EQ(FileSizeOf(path), size);
  }
}

TEST_F(FileUtilsTest, ExtensionAsThePathSplitGivesIt) {
  const struct {
    const char* name;
    const char* ext;
    bool gif;
  } cases[] = {
      {"PIC.GIF", ".GIF", true},
      {"PIC.GIFX", ".GIF", true},
      {"PIC.GIF87", ".GIF", true},
      {"pic.gif", ".gif", true},
      {"PIC.Gif", ".Gif", true},
      {"PIC.GI", ".GI", false},
      {"PIC.", ".", false},
      {"PIC", "", false},
      {"", "", false},
      {"A.B.GIF", ".GIF", true},
      {"GIF.ZIP", ".ZIP", false},
      {"C:\\PICS.GIF\\NAME", "", false},
      {"C:\\DIR.X\\PIC.GIF", ".GIF", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(NameExtension(c.name), c.ext);
    EXPECT_EQ(HasGifExtension(c.name), c.gif);
  }
}

}  // namespace
