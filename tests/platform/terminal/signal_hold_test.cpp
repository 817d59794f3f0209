// Signals that end the program, in a child process with the program's
// handlers: held while work must not stop, then acting; and the temporary
// file of a file being created never left behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/dos/dos.h"
#include "platform/terminal/terminal_signals.h"
#include "tests/support/temp_dir.h"

namespace {

// Runs body in a child process with the ending-signal handlers installed;
// the child's wait status.
template <typename F>
int InChild(F&& body) {
  const pid_t pid = fork();
  if (pid == 0) {
    term::InstallSignalHandlers();
    body();
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

int Temporaries(const std::string& dir) {
  int n = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().filename().string().rfind(".zub-", 0) == 0) ++n;
  return n;
}

class SignalHold : public testing::TestWithParam<int> {};

TEST_P(SignalHold, WaitsForTheReleaseThenEndsTheProgram) {
  TempDir dir;
  const std::string marker = dir / "done";
  const int sig = GetParam();
  const int status = InChild([&] {
    dos::HoldBreaks();
    kill(getpid(), sig);
    WriteFile(marker, "work finished");
    dos::ReleaseBreaks();
    WriteFile(dir / "after", "not reached");
  });
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(WTERMSIG(status), sig);
  EXPECT_EQ(ReadFile(marker), "work finished");
  EXPECT_FALSE(PathExists(dir / "after"));
}

TEST_P(SignalHold, NestedHoldsActAtTheLastRelease) {
  TempDir dir;
  const int status = InChild([&] {
    const dos::BreakHold outer;
    {
      const dos::BreakHold inner;
      kill(getpid(), GetParam());
    }
    WriteFile(dir / "between", "still held");
  });
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_TRUE(PathExists(dir / "between"));
}

TEST_P(SignalHold, RemovesTheTemporaryOfAFileBeingCreated) {
  TempDir dir;
  for (const bool held : {false, true}) {
    const int status = InChild([&] {
      if (held) dos::HoldBreaks();
      dos::File f;
      if (dos::TextCreate(f, dir / "NEW.TXT") != dos::kOk) _exit(3);
      dos::TextWriteLine(f, "half written");
      kill(getpid(), GetParam());
      dos::ReleaseBreaks();
      _exit(4);
    });
    ASSERT_TRUE(WIFSIGNALED(status)) << held << " " << status;
    EXPECT_EQ(Temporaries(dir.path()), 0) << held;
    EXPECT_FALSE(PathExists(dir / "NEW.TXT")) << held;
  }
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalHold, testing::Values(SIGTERM, SIGHUP, SIGINT));

}  // namespace
