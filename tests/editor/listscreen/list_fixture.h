#pragma once
// A fresh in-memory machine with the console started as zub starts it, an
// empty list of an area, a board of known settings, banner and start date,
// and the list's screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/key.h"
#include "editor/filelist/board.h"
#include "editor/filelist/file_list.h"
#include "editor/listscreen/list_screen.h"
#include "platform/pc/pc.h"
#include "tests/support/keys.h"

struct EntrySpec {
  std::string name{};
  std::string description{};
  DateTime date{2023, 11, 5, 10, 20, 30};
  bool missing = false;
  bool keep = true;
  bool move = false;
  bool tag = false;
  bool stamp = false;
  // Read from a line of the list (a named entry), else made in zub as a
  // file found on disk unlisted is.
  bool listed = true;
};

// The start date every test sees.
constexpr DateTime kStart{2024, 3, 7, 9, 5, 0};

// Starts the machine and the console afresh, as zub starts them.
void StartMachine(Console& console, pc::Adapter adapter = pc::Adapter::Vga);

// Key scripts: the bytes of a text typed, two scripts one after the other,
// a key n times.
using Keys = std::vector<uint8_t>;
inline Keys Typed(const std::string& s) { return Keys(s.begin(), s.end()); }
inline Keys operator+(Keys a, const Keys& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
inline Keys Repeat(uint8_t k, int n) { return Keys(static_cast<size_t>(n), k); }

// Scripted input by KeyCode: extended keys go in as 0 and a scan code, the
// mouse pseudo keys as the wheel, drags and clicks.
void QueueCode(uint8_t code);
void QueueCodes(const std::vector<uint8_t>& codes);

class ListTest : public ::testing::Test {
 protected:
  void SetUp() override;

  // Appends an entry to the list.
  void AddEntry(const EntrySpec& e);
  // Appends entries of these names, with descriptions "d<name>".
  void AddNames(const std::vector<std::string>& names);
  // The names of entries 1..count, blank-separated.
  std::string Names() const;
  const FileEntry& Entry(int i) const { return list_.At(i); }

  // Runs the edit loop on a script of KeyCodes; the key that ended it, none
  // when the script ran out first.
  std::optional<Key> RunEdit(const std::vector<uint8_t>& keys);
  // Goes on editing where the last run stood, its view and history kept, as
  // after a save called off. A description typed when the script ran out
  // is not kept.
  std::optional<Key> GoOnEdit(const std::vector<uint8_t>& keys);
  // Runs the edit loop's commands for this key at the cursor, as the loop
  // does after the field edit.
  void Command(Key k);
  // Starts the machine and the test's console afresh, on another adapter.
  void StartMachine(pc::Adapter adapter = pc::Adapter::Vga) { ::StartMachine(console_, adapter); }

  Console console_;
  Board board_;
  AreaList list_;
  ListScreen screen_{console_, list_, board_};
};
