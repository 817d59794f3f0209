// The area catalogue built from an FLSEARCH.CTL of any bytes (no FILES.RA).
#include <unistd.h>

#include "editor/shell/area_catalogue.h"
#include "editor/shell/start_up.h"
#include "fuzz/fuzz_tree.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    StartFuzzMachine();
    return chdir(FuzzDir().c_str()) == 0;
  }();
  Require(ready);
  SystemDir = FuzzDir();
  PutFuzzFile("flsearch.ctl", data, size);
  UntilProgramEnd(BuildAreaTable);
  Require(AreaTable.Count >= 0 && AreaTable.Count <= kMaxAreas);
  for (int i = 1; i <= AreaTable.Count; ++i) Require(AreaTable.Slot[i].FileDir.Length() > 0);
  return 0;
}
