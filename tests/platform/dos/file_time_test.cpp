// The date and time of an open file.
#include <fcntl.h>
#include <sys/stat.h>

#include "tests/platform/dos/dos_fixture.h"

namespace {

constexpr uint32_t Packed(unsigned y, unsigned mo, unsigned d, unsigned h, unsigned mi, unsigned s) {
  return ((y - 1980) << 25) | (mo << 21) | (d << 16) | (h << 11) | (mi << 5) | (s / 2);
}

time_t Local(int y, int mo, int d, int h, int mi, int s) {
  tm t{};
  t.tm_year = y - 1900;
  t.tm_mon = mo - 1;
  t.tm_mday = d;
  t.tm_hour = h;
  t.tm_min = mi;
  t.tm_sec = s;
  t.tm_isdst = -1;
  return mktime(&t);
}

void SetMtime(const std::string& path, time_t t) {
  timespec times[2] = {{0, UTIME_OMIT}, {t, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

time_t MtimeOf(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? st.st_mtime : -1;
}

class FileTimeTest : public DosTest {
 protected:
  void SetUp() override {
    DosTest::SetUp();
    WriteFile(C("FILE.ZIP"), "data");
  }
  uint32_t TimeOf(const std::string& path) {
    dos::File f;
    uint32_t packed = 0;
    EXPECT_EQ(dos::RecordOpen(f, path, 1, dos::OpenMode::Read), dos::kOk);
    EXPECT_EQ(dos::GetFileTime(f, packed), dos::kOk);
    EXPECT_EQ(dos::Close(f), dos::kOk);
    return packed;
  }
};

TEST_F(FileTimeTest, ModificationTimeInLocalTimeIsPackedAndClamped) {
  const struct {
    time_t mtime;
    uint32_t packed;
  } cases[] = {
      {Local(2024, 2, 29, 13, 45, 31), Packed(2024, 2, 29, 13, 45, 30)},
      {Local(1980, 1, 1, 0, 0, 0), Packed(1980, 1, 1, 0, 0, 0)},
      {Local(2107, 12, 31, 23, 59, 59), Packed(2107, 12, 31, 23, 59, 58)},
      {Local(1975, 6, 1, 12, 0, 0), Packed(1980, 1, 1, 0, 0, 0)},
      {Local(2150, 6, 1, 12, 0, 0), Packed(2107, 12, 31, 23, 59, 58)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mtime);
    SetMtime(C("FILE.ZIP"), c.mtime);
    EXPECT_EQ(TimeOf("C:\\FILE.ZIP"), c.packed);
  }
}

TEST_F(FileTimeTest, TimeSetOnAFileOpenedForReadingShowsAfterTheClose) {
  dos::File f;
  ASSERT_EQ(dos::TextOpenRead(f, "C:\\FILE.ZIP"), dos::kOk);
  const uint32_t stamp = Packed(2001, 9, 8, 7, 6, 4);
  ASSERT_EQ(dos::SetFileTime(f, stamp), dos::kOk);
  uint32_t packed = 0;
  ASSERT_EQ(dos::GetFileTime(f, packed), dos::kOk);
  EXPECT_EQ(packed, stamp);
  ASSERT_EQ(dos::Close(f), dos::kOk);
  EXPECT_EQ(MtimeOf(C("FILE.ZIP")), Local(2001, 9, 8, 7, 6, 4));
  EXPECT_EQ(TimeOf("C:\\FILE.ZIP"), stamp);
}

TEST_F(FileTimeTest, TimeSetOnACreatedFileOutlastsItsWrites) {
  dos::File f;
  ASSERT_EQ(dos::RecordCreate(f, "C:\\COPY.ZIP", 1), dos::kOk);
  const uint32_t stamp = Packed(1995, 1, 2, 3, 4, 6);
  ASSERT_EQ(dos::SetFileTime(f, stamp), dos::kOk);
  int done;
  ASSERT_EQ(dos::BlockWrite(f, "copy", 4, done), dos::kOk);
  ASSERT_EQ(dos::Close(f), dos::kOk);
  EXPECT_EQ(ReadFile(C("COPY.ZIP")), "copy");
  EXPECT_EQ(TimeOf("C:\\COPY.ZIP"), stamp);
}

TEST_F(FileTimeTest, ClosedFileHasNoTime) {
  dos::File f;
  uint32_t packed = 1;
  EXPECT_EQ(dos::GetFileTime(f, packed), dos::kInvalidHandle);
  EXPECT_EQ(dos::SetFileTime(f, 0), dos::kInvalidHandle);
}

}  // namespace
