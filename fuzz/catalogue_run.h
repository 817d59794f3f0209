#pragma once
// One read of the area catalogue from a catalogue file of the fuzzer's
// bytes, in the fuzz directory as system and current directory.
#include <unistd.h>

#include <string>

#include "editor/filelist/area_catalogue_file.h"
#include "fuzz/fuzz_tree.h"

inline void BuildCatalogueFrom(const char* fileName, const uint8_t* data, size_t size) {
  // FILES.RA is looked for in the current directory first.
  static const bool ready = chdir(FuzzDir().c_str()) == 0;
  Require(ready);
  static AreaTableRecord table;
  PutFuzzFile(fileName, data, size);
  const CatalogueResult result = ReadAreaCatalogue(FuzzDir(), table);
  Require(table.Count >= 0 && table.Count <= kMaxAreas);
  // Areas read, or none and the reason.
  Require(result.Status != CatalogueStatus::Read || table.Count > 0);
  Require(result.Status != CatalogueStatus::NoAreas || table.Count == 0);
  for (int i = 1; i <= table.Count; ++i) {
    const AreaSlot& slot = table.Slot[i];
    Require(slot.FileDir.Length() > 0 && slot.ListDir.Length() > 0);
  }
}
