// The settings record and "zub.key".
#include "common/settings.h"

#include <sys/stat.h>

#include <cstring>

#include "platform/dos/dos.h"
#include "platform/exit/program_exit.h"
#include "tests/common/common_fixture.h"

namespace {

std::string Bytes(const Settings& s) { return std::string(reinterpret_cast<const char*>(&s), sizeof s); }

// n bytes counting up from `first`.
std::string Counting(int n, int first = 1) {
  std::string b;
  for (int i = 0; i < n; ++i) b += static_cast<char>(first + i);
  return b;
}

class SettingsTest : public CommonTest {
 protected:
  // The exit code and report when the call ends the program, else -1.
  template <typename Call>
  static std::pair<int, std::string> Ending(Call call) {
    testing::internal::CaptureStderr();
    int code = -1;
    try {
      call();
    } catch (const ProgramExit& e) {
      code = e.code;
    }
    return {code, testing::internal::GetCapturedStderr()};
  }
};

TEST_F(SettingsTest, BuiltInValuesAndZerosAfterThem) {
  Settings s;
  std::memset(&s, 0xAA, sizeof s);
  SetBuiltInSettings(s);
  EXPECT_EQ(Bytes(s),
            std::string("\x01\x0F\x04\x0E\x04\x0E\x01\x0F\x01\x0E\x04", 11) + std::string(46, '\0'));
  EXPECT_EQ(s.TopLineFg, 15);
  EXPECT_EQ(s.HighlightBg, 4);
}

TEST_F(SettingsTest, FileIsReadByItsFirst57Bytes) {
  struct Case {
    const char* what;
    std::string file;
  };
  const Case cases[] = {{"exactly 57", Counting(57)}, {"100 bytes", Counting(100)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(C("ZUB.KEY"), c.file);
    Settings s;
    SetBuiltInSettings(s);
    EXPECT_EQ(ReadSettingsFile("C:\\zub.key", s), SettingsFileRead::Read);
    EXPECT_EQ(Bytes(s), Counting(57));
  }
}

TEST_F(SettingsTest, ReadOnlyFileIsRead) {
  WriteFile(C("zub.key"), Counting(57, 7));
  chmod(C("zub.key").c_str(), 0444);
  Settings s;
  SetBuiltInSettings(s);
  EXPECT_EQ(ReadSettingsFile("C:\\ZUB.KEY", s), SettingsFileRead::Read);
  EXPECT_EQ(Bytes(s), Counting(57, 7));
}

TEST_F(SettingsTest, MissingFileKeepsTheValues) {
  Settings s;
  SetBuiltInSettings(s);
  s.TopLineFg = 3;
  const std::string before = Bytes(s);
  EXPECT_EQ(ReadSettingsFile("C:\\zub.key", s), SettingsFileRead::Absent);
  EXPECT_EQ(ReadSettingsFile("C:\\NODIR\\zub.key", s), SettingsFileRead::Absent);
  EXPECT_EQ(Bytes(s), before);
}

TEST_F(SettingsTest, AShortFileIsCutShortAndKeepsTheValues) {
  for (int size : {0, 1, 56}) {
    SCOPED_TRACE(size);
    WriteFile(C("zub.key"), Counting(size));
    Settings s;
    SetBuiltInSettings(s);
    const std::string before = Bytes(s);
    EXPECT_EQ(ReadSettingsFile("C:\\zub.key", s), SettingsFileRead::CutShort);
    EXPECT_EQ(Bytes(s), before);
  }
}

TEST_F(SettingsTest, WriteMakesExactlyOneRecordAndKeepsEveryByte) {
  WriteFile(C("zub.key"), Counting(100));
  Settings s;
  std::memcpy(&s, Counting(57, 100).data(), sizeof s);
  WriteSettingsFile("C:\\ZUB.KEY", s);
  EXPECT_EQ(ReadFile(C("zub.key")), Counting(57, 100));
  Settings back;
  SetBuiltInSettings(back);
  EXPECT_EQ(ReadSettingsFile("C:\\zub.key", back), SettingsFileRead::Read);
  EXPECT_EQ(Bytes(back), Bytes(s));
}

TEST_F(SettingsTest, AFailedCreateSaysWhyAndLeavesTheOldFile) {
  Settings s;
  SetBuiltInSettings(s);
  EXPECT_EQ(WriteSettingsFile("C:\\NODIR\\zub.key", s), dos::kPathNotFound);
  EXPECT_FALSE(PathExists(C("NODIR")));

  WriteFile(C("zub.key"), Counting(57));
  chmod(C("zub.key").c_str(), 0444);
  EXPECT_EQ(WriteSettingsFile("C:\\zub.key", s), dos::kAccessDenied);
  EXPECT_EQ(ReadFile(C("zub.key")), Counting(57));
}

}  // namespace
