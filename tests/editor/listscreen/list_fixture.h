#pragma once
// A fresh in-memory machine with the console started as zub starts it, an
// empty file list and known settings, banner and start date.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "console/key.h"
#include "editor/filelist/file_list.h"
#include "tests/support/keys.h"

struct EntrySpec {
  std::string name{};
  std::string description{};
  DateTime date{2023, 11, 5, 10, 20, 30};
  uint8_t missing = 0;
  uint8_t keep = 1;
  uint8_t move = 0;
  uint8_t tag = 0;
  uint8_t stamp = 0;
};

class ListTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
};

#include "platform/pc/pc.h"

// Starts the machine and console afresh, as zub starts them.
void StartMachine(pc::Adapter adapter = pc::Adapter::Vga);

// Appends an entry to the list.
void AddEntry(const EntrySpec& e);
// Appends entries of these names, with descriptions "d<name>".
void AddNames(const std::vector<std::string>& names);
// The names of entries 1..count, blank-separated.
std::string Names();
const FileEntry& Entry(int i);

// Scripted input by KeyCode: extended keys go in as 0 and a scan code, the
// mouse pseudo keys as mouse moves and clicks.
void QueueCode(uint8_t code);
void QueueCodes(const std::vector<uint8_t>& codes);

// Runs the edit loop on a script of KeyCodes; the key that ended it, none
// when the script ran out first.
std::optional<Key> RunEdit(const std::vector<uint8_t>& keys);

// The start date every test sees.
constexpr DateTime kStart{2024, 3, 7, 9, 5, 0};
