#pragma once
// The DOS layer's tests: drive C: mapped, and helpers to look at what it did.
#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/dos/fault_seams.h"
#include "tests/support/drive_c.h"

class DosTest : public DriveCTest {
 protected:
  // No fault a test planned outlives it.
  void TearDown() override {
    dos::SetFaults({});
    DriveCTest::TearDown();
  }

  // Every line of a text file as the text reading gives it.
  static std::vector<std::string> ReadLines(const std::string& dosPath, int max = 80) {
    std::vector<std::string> lines;
    dos::File f;
    EXPECT_EQ(dos::TextOpenRead(f, dosPath), dos::kOk);
    while (!dos::TextEof(f)) {
      char buf[256];
      int len = -1;
      EXPECT_EQ(dos::TextReadLine(f, buf, max, len), dos::kOk);
      lines.emplace_back(buf, static_cast<size_t>(len));
      if (lines.size() > 1000) break;
    }
    EXPECT_EQ(dos::Close(f), dos::kOk);
    return lines;
  }

  // Names of the directory's entries, dot files included.
  static std::vector<std::string> Entries(const std::string& dir);

  // Runs body in a child whose files may not grow beyond `limit` bytes; the
  // child's exit code.
  template <typename Body>
  static int InLimitedChild(rlim_t limit, Body body) {
    const pid_t pid = fork();
    if (pid == 0) {
      signal(SIGXFSZ, SIG_IGN);
      rlimit r{limit, limit};
      setrlimit(RLIMIT_FSIZE, &r);
      _exit(body());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 200;
  }

  static mode_t ModeOf(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
  }
};

inline std::vector<std::string> DosTest::Entries(const std::string& dir) {
  std::vector<std::string> names;
  if (DIR* d = opendir(dir.c_str())) {
    while (const dirent* e = readdir(d)) {
      const std::string n = e->d_name;
      if (n != "." && n != "..") names.push_back(n);
    }
    closedir(d);
  }
  std::sort(names.begin(), names.end());
  return names;
}
