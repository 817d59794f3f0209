#pragma once
// A fresh in-memory machine with a console of the test's own started on it.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "console/console_init.h"
#include "console/keyboard.h"
#include "console/pick_list.h"
#include "console/screen_output.h"
#include "console/window_kit.h"
#include "platform/pc/pc.h"

inline void StartConsole(Console& console, pc::Adapter adapter = pc::Adapter::Vga, bool mouse = true,
                         bool monochrome = false) {
  pc::Reset(pc::MachineConfig{adapter, mouse, monochrome});
  // The start-up order of both programs.
  ConsoleToolkitInit(console);
}

// Every cell of the 80 x 50 text memory, character and attribute.
inline std::vector<uint8_t> VideoBytes() {
  return std::vector<uint8_t>(pc::M.video, pc::M.video + pc::kMaxLines * pc::kRowBytes);
}

// Gives every cell its own character and attribute, so that any write shows.
inline void PaintPattern() {
  for (int line = 1; line <= pc::kMaxLines; ++line)
    for (int col = 1; col <= pc::kColumns; ++col) {
      const int at = (line - 1) * pc::kRowBytes + (col - 1) * 2;
      pc::M.video[at] = static_cast<uint8_t>('a' + (line * 7 + col) % 26);
      pc::M.video[at + 1] = static_cast<uint8_t>((line * 3 + col * 5) & 0x7F);
    }
}

// Cells (1-based column and line) whose character or attribute differs.
struct Cell {
  int col, line;
  bool operator==(const Cell&) const = default;
};
inline std::vector<Cell> ChangedCells(const std::vector<uint8_t>& before) {
  std::vector<Cell> changed;
  for (int line = 1; line <= pc::kMaxLines; ++line)
    for (int col = 1; col <= pc::kColumns; ++col) {
      const int at = (line - 1) * pc::kRowBytes + (col - 1) * 2;
      if (before[at] != pc::M.video[at] || before[at + 1] != pc::M.video[at + 1])
        changed.push_back({col, line});
    }
  return changed;
}

class ConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override { StartConsole(); }
  // Starts the machine and the console afresh, on another adapter.
  void StartConsole(pc::Adapter adapter = pc::Adapter::Vga, bool mouse = true, bool monochrome = false) {
    ::StartConsole(console_, adapter, mouse, monochrome);
  }

  Console console_;
};
