// The area catalogue built from a FILES.RA of any bytes.
#include <unistd.h>

#include "editor/shell/area_catalogue.h"
#include "editor/shell/start_up.h"
#include "fuzz/fuzz_tree.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    StartFuzzMachine();
    // The catalogue is looked for in the current directory first.
    return chdir(FuzzDir().c_str()) == 0;
  }();
  Require(ready);
  SystemDir = FuzzDir();
  PutFuzzFile("Files.ra", data, size);
  UntilProgramEnd(BuildAreaTable);
  Require(AreaTable.Count >= 0 && AreaTable.Count <= kMaxAreas);
  for (int i = 1; i <= AreaTable.Count; ++i) {
    const AreaSlot& slot = AreaTable.Slot[i];
    Require(slot.FileDir.Length() > 0 && slot.ListDir.Length() > 0);
  }
  return 0;
}
