#pragma once
// A temporary tree with drive C: mapped onto its "c" directory.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/support/temp_dir.h"

class DriveCTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeDirs(C(""));
    setenv("ZUB_DRIVE_C", C("").c_str(), 1);
  }
  void TearDown() override { unsetenv("ZUB_DRIVE_C"); }

  // The Linux path of a name under drive C:'s directory.
  std::string C(const std::string& relative) const { return tmp_ / ("c/" + relative); }

  TempDir tmp_;
};
