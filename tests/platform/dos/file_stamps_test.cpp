// The stamps of files: one by its path, and many from their open directory,
// alike; what is no plain file or is gone says so.
#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/dos/file_digest.h"
#include "tests/platform/dos/dos_fixture.h"

namespace {

TEST_F(DosTest, StampsFromTheDirectoryAreTheStampsByPath) {
  MakeDirs(C("AREA/sub"));
  WriteFile(C("AREA/tool.zip"), "four");
  WriteFile(C("AREA/Other.arj"), "seven b");
  ASSERT_EQ(mkfifo(C("AREA/fifo").c_str(), 0666), 0);
  const std::vector<std::string> names{"tool.zip", "sub", "gone.zip", "Other.arj", "fifo"};
  std::vector<dos::FileStamp> stamps;
  std::vector<uint16_t> statuses;
  ASSERT_EQ(dos::StampsIn("C:\\AREA\\", names, stamps, statuses), dos::kOk);
  EXPECT_EQ(statuses, (std::vector<uint16_t>{dos::kOk, dos::kNotRegularFile, dos::kFileNotFound, dos::kOk,
                                             dos::kNotRegularFile}));
  for (const size_t k : {0u, 3u}) {
    dos::FileStamp byPath;
    ASSERT_EQ(dos::StampOf("C:\\AREA\\" + names[k], byPath), dos::kOk);
    EXPECT_EQ(stamps[k], byPath) << names[k];
  }
  EXPECT_EQ(stamps[0].size, 4);
  EXPECT_EQ(stamps[3].size, 7);
  EXPECT_NE(stamps[0].ino, stamps[3].ino);
  EXPECT_EQ(dos::StampsIn("C:\\NOWHERE\\", names, stamps, statuses), dos::kPathNotFound);
}

}  // namespace
