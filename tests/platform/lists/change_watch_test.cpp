// Watches of a list's file for writes: every watch of one file tells of the
// writes after it was put on, whatever became of the file's other watches,
// and a watch of another process tells nothing it cannot know.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/lists/list_internal.h"
#include "tests/support/temp_dir.h"

namespace {

using lists::internal::ChangeWatch;

class ChangeWatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = dir_ / "FILES.BBS";
    WriteFile(path_, "A\r\n");
    fd_ = open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd_, 0);
  }
  void TearDown() override { close(fd_); }
  void Write() const {
    const int fd = open(path_.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    ASSERT_EQ(write(fd, "B\r\n", 3), 3);
    close(fd);
  }

  TempDir dir_;
  std::string path_;
  int fd_ = -1;
};

TEST_F(ChangeWatchTest, AWatchTellsOfWritesAfterAnotherWatchOfItsFileWent) {
  ChangeWatch kept(fd_, true);
  if (!kept.Watches()) GTEST_SKIP() << "no inotify here";
  {
    ChangeWatch gone(fd_, true);
    EXPECT_FALSE(gone.Changed());
  }
  EXPECT_FALSE(kept.Changed());
  Write();
  EXPECT_TRUE(kept.Changed());
}

TEST_F(ChangeWatchTest, AWatchOfAnotherProcessCannotTellThatNothingChanged) {
  ChangeWatch watch(fd_, true);
  if (!watch.Watches()) GTEST_SKIP() << "no inotify here";
  EXPECT_FALSE(watch.Changed());
  const pid_t child = fork();
  if (child == 0) _exit(watch.Changed() ? 0 : 1);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_FALSE(watch.Changed());
}

}  // namespace
