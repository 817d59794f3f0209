// Running an archiver: its standard error is read as it comes, so a tool
// that says much there never waits on zub, and the start of it is kept.
#include "platform/archives/tool_run.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "platform/archives/archive_watch.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(ToolRunTest, StandardErrorIsDrainedAndItsStartKept) {
  TempDir dir;
  const std::string tool = dir / "talker";
  // 1 MB on standard error, far more than a pipe holds, then its answer.
  WriteFile(tool, "#!/bin/sh\nhead -c 1048576 /dev/zero | tr '\\0' e >&2\nprintf answer\nexit 3\n");
  chmod(tool.c_str(), 0755);
  archives::ArchiveReadOptions options;
  options.timeLimit = std::chrono::milliseconds(5000);
  archives::internal::ReadWatch watch(options);
  archives::internal::ToolOutput run;
  ASSERT_TRUE(archives::internal::RunTool({tool, {}, dir.path(), 0}, 100, watch, run));
  EXPECT_FALSE(watch.Stopped()) << archives::ArchiveReasonName(watch.stopReason());
  EXPECT_TRUE(run.exited);
  EXPECT_EQ(run.exitCode, 3);
  EXPECT_EQ(run.out, "answer");
  EXPECT_EQ(run.err, std::string(archives::internal::kToolErrorMax, 'e'));
}

}  // namespace
