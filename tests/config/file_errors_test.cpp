// Failures of the settings file end through the run-time I/O error report.
#include <sys/stat.h>

#include <string>

#include "tests/config/zubcfg_fixture.h"

namespace {

TEST_F(ZubcfgTest, AShortFileEndsAtStartUpWithTheRuntimeReport) {
  WriteKeyFile(std::string(56, '\x05'));
  Esc();
  ::testing::internal::CaptureStderr();
  const int code = Run();
  const std::string report = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, 100);
  EXPECT_EQ(report.rfind("Runtime error 100 at ", 0), 0u) << report;
  EXPECT_EQ(pc::QueuedEvents(), 1);  // no key was read
  EXPECT_EQ(ReadKeyFile(), std::string(56, '\x05'));
}

TEST_F(ZubcfgTest, AFailedSaveEndsWithTheRuntimeReportAndKeepsTheOldFile) {
  const std::string old(57, '\x03');
  WriteKeyFile(old);
  ASSERT_EQ(chmod(KeyPath().c_str(), 0444), 0);  // read-only: DOS refuses to replace it
  Choose(2, 16);
  Save();
  ::testing::internal::CaptureStderr();
  const int code = Run();
  const std::string report = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, 5);
  EXPECT_EQ(report.rfind("Runtime error 5 at ", 0), 0u) << report;
  EXPECT_EQ(pc::QueuedEvents(), 0);
  EXPECT_EQ(ReadKeyFile(), old);
}

}  // namespace
