#pragma once
// One build of the area catalogue from a catalogue file of the fuzzer's
// bytes, in the fuzz directory as system and current directory.
#include <unistd.h>

#include <string>

#include "editor/shell/area_catalogue.h"
#include "editor/shell/start_up.h"
#include "fuzz/fuzz_tree.h"

inline void BuildCatalogueFrom(const char* fileName, const uint8_t* data, size_t size) {
  static const bool ready = [] {
    StartFuzzMachine();
    // FILES.RA is looked for in the current directory first.
    return chdir(FuzzDir().c_str()) == 0;
  }();
  Require(ready);
  static Board board;
  board = Board{};
  board.SystemDir = FuzzDir();
  PutFuzzFile(fileName, data, size);
  UntilProgramEnd([] { BuildAreaTable(board); });
  const AreaTableRecord& table = board.AreaTable;
  Require(table.Count >= 0 && table.Count <= kMaxAreas);
  for (int i = 1; i <= table.Count; ++i) {
    const AreaSlot& slot = table.Slot[i];
    Require(slot.FileDir.Length() > 0 && slot.ListDir.Length() > 0);
  }
}
