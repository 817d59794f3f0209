// FileExists, CopyFile, the file size query and the extension test.
#include "common/file_utils.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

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
  static size_t EntriesIn(const std::string& dir) {
    const std::filesystem::directory_iterator it(dir);
    return static_cast<size_t>(std::distance(begin(it), end(it)));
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

TEST_F(FileUtilsTest, CopyFileResultCodes) {
  struct Case {
    const char* source;
    const char* target;
    int code;
  };
  const Case cases[] = {
      {"C:\\AREA1\\TOOL.ZIP", "C:\\AREA1\\TOOL.ZIP", kCopySamePath},
      {"C:\\AREA1\\NONE.ZIP", "C:\\AREA2\\NONE.ZIP", kCopyNoSource},
      {"C:\\AREA1\\long name.zip", "C:\\AREA2\\LONG.ZIP", kCopyNoSource},
      {"C:\\AREA1\\RO.ZIP", "C:\\AREA2\\RO.ZIP", kCopyNoSource},  // opened for reading and writing
      {"C:\\AREA1\\TOOL.ZIP", "C:\\NODIR\\TOOL.ZIP", kCopyNoTarget},
      {"C:\\AREA1\\TOOL.ZIP", "C:\\AREA2\\long name.zip", kCopyNoTarget},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.source) + " -> " + c.target);
    EXPECT_EQ(CopyFile(c.source, c.target), c.code);
    EXPECT_EQ(EntriesIn(C("AREA2")), 0u);
  }
  EXPECT_EQ(ReadFile(C("AREA1/TOOL.ZIP")), std::string(5000, 't'));
}

TEST_F(FileUtilsTest, CopyFileCopiesEveryByte) {
  std::string data;
  for (int i = 0; i < 70000; ++i) data += static_cast<char>(i * 7);
  WriteFile(C("AREA1/DATA.BIN"), data);
  EXPECT_EQ(CopyFile("C:\\AREA1\\DATA.BIN", "C:\\AREA2\\data.bin"), kCopyDone);
  EXPECT_EQ(ReadFile(C("AREA2/data.bin")), data);
  EXPECT_EQ(CopyFile("C:\\AREA1\\EMPTY.TXT", "C:\\AREA2\\EMPTY.TXT"), kCopyDone);
  EXPECT_EQ(ReadFile(C("AREA2/EMPTY.TXT")), "");
  EXPECT_EQ(EntriesIn(C("AREA2")), 2u);
}

TEST_F(FileUtilsTest, CopyOntoTheSameFileUnderAnotherSpellingKeepsIt) {
  EXPECT_EQ(CopyFile("C:\\AREA1\\TOOL.ZIP", "c:\\area1\\tool.zip"), kCopyDone);
  EXPECT_EQ(ReadFile(C("AREA1/TOOL.ZIP")), std::string(5000, 't'));
}

TEST_F(FileUtilsTest, IncompleteCopyLeavesNothingBehind) {
  const pid_t pid = fork();
  if (pid == 0) {
    signal(SIGXFSZ, SIG_IGN);
    rlimit r{3000, 3000};
    setrlimit(RLIMIT_FSIZE, &r);
    _exit(CopyFile("C:\\AREA1\\TOOL.ZIP", "C:\\AREA2\\TOOL.ZIP"));
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), kCopyIncomplete);
  EXPECT_EQ(EntriesIn(C("AREA2")), 0u);
  EXPECT_EQ(ReadFile(C("AREA1/TOOL.ZIP")), std::string(5000, 't'));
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
      {"pic.gif", ".gif", false},
      {"PIC.Gif", ".Gif", false},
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
