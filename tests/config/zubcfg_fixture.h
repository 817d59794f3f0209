#pragma once
// Runs zubcfg whole on the in-memory machine, in a temporary current
// directory, with scripted keys.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "config/zubcfg.h"
#include "console/keyboard.h"
#include "platform/exit/program_exit.h"
#include "platform/pc/pc.h"
#include "tests/support/keys.h"
#include "tests/support/temp_dir.h"

// Scripted keys.
inline void Down(int times = 1) {
  for (int i = 0; i < times; ++i) pc::QueueScan(scan::kDown);
}
inline void Up() { pc::QueueScan(scan::kUp); }
inline void Enter() { pc::QueueKey(keycode::kEnter); }
inline void Esc() { pc::QueueKey(keycode::kEsc); }

// Every menu pass starts at item 1: opens `item`, picks list position
// `position` in its chooser.
inline void Choose(int item, int position) {
  Down(item - 1);
  Enter();
  Down(position - 1);
  Enter();
}
inline void Save() {
  Down(11);
  Enter();
}

class ZubcfgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pc::Reset({});
    char cwd[PATH_MAX];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    oldDir_ = cwd;
    ASSERT_EQ(chdir(dir_.path().c_str()), 0);
  }
  void TearDown() override { ASSERT_EQ(chdir(oldDir_.c_str()), 0); }

  // Runs the program until it ends; its exit code, or -1 when it was still
  // waiting for keys when the script ran out.
  int Run() {
    try {
      RunZubcfg();
    } catch (const ProgramExit& e) {
      return e.code;
    } catch (const pc::InputExhausted&) {
      return -1;
    }
    return -2;
  }

  std::string KeyPath() const { return dir_ / "zub.key"; }
  void WriteKeyFile(const std::string& bytes) const { WriteFile(KeyPath(), bytes); }
  std::string ReadKeyFile() const { return ReadFile(KeyPath()); }

  TempDir dir_;

 private:
  std::string oldDir_;
};

// Every cell of the screen, characters and attributes.
inline std::string ScreenCells() {
  std::string s;
  for (int line = 1; line <= 25; ++line)
    for (int col = 1; col <= 80; ++col) {
      s += static_cast<char>(pc::CellChar(col, line));
      s += static_cast<char>(pc::CellAttr(col, line));
    }
  return s;
}
