// The date and time of an open file.
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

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

class FileTimeTest : public DosTest {
 protected:
  void SetUp() override {
    DosTest::SetUp();
    WriteFile(C("FILE.ZIP"), "data");
  }
  // The date and time a directory search gives the file.
  uint32_t TimeOf(const std::string& path) {
    dos::SearchRec rec;
    EXPECT_EQ(dos::FindFirst(path, dos::kAnyFile, rec), dos::kOk);
    dos::FindClose(rec);
    return rec.time;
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

}  // namespace

namespace {

// The zone read once for the run is the one the system gives, and a TZ of
// the sysop's own stays as it is.
TEST(LocalZoneTest, TheZoneReadOnceIsTheSystemsAndAGivenZoneStays) {
  const char* given = std::getenv("TZ");
  const std::optional<std::string> saved = given ? std::optional<std::string>(given) : std::nullopt;
  unsetenv("TZ");
  tzset();
  const time_t t = 1700000000;  // 2023-11-14 22:13:20 UTC
  tm before{};
  localtime_r(&t, &before);
  dos::ReadLocalZoneOnce();
  EXPECT_STREQ(std::getenv("TZ"), ":/etc/localtime");
  tm after{};
  localtime_r(&t, &after);
  EXPECT_EQ(after.tm_gmtoff, before.tm_gmtoff);
  EXPECT_EQ(after.tm_hour, before.tm_hour);
  setenv("TZ", "EST5EDT", 1);
  dos::ReadLocalZoneOnce();
  EXPECT_STREQ(std::getenv("TZ"), "EST5EDT");
  tm east{};
  localtime_r(&t, &east);
  EXPECT_EQ(east.tm_gmtoff, -5 * 3600);
  if (saved) {
    setenv("TZ", saved->c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

}  // namespace
