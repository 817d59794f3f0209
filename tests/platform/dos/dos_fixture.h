#pragma once
// A temporary tree with drive C: mapped onto its "c" directory.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/dos/dos.h"
#include "tests/support/temp_dir.h"

class DosTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeDirs(C(""));
    setenv("ZUB_DRIVE_C", C("").c_str(), 1);
  }
  void TearDown() override { unsetenv("ZUB_DRIVE_C"); }

  // The Linux path of a name under drive C:'s directory.
  std::string C(const std::string& relative) const { return tmp_ / ("c/" + relative); }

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

  static mode_t ModeOf(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
  }

  TempDir tmp_;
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
