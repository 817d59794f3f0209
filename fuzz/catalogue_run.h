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
  SystemDir = FuzzDir();
  PutFuzzFile(fileName, data, size);
  UntilProgramEnd(BuildAreaTable);
  Require(AreaTable.Count >= 0 && AreaTable.Count <= kMaxAreas);
  for (int i = 1; i <= AreaTable.Count; ++i) {
    const AreaSlot& slot = AreaTable.Slot[i];
    Require(slot.FileDir.Length() > 0 && slot.ListDir.Length() > 0);
  }
}
