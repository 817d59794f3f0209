// The area catalogue built from an FLSEARCH.CTL of any bytes (there is no
// FILES.RA).
#include "fuzz/catalogue_run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  BuildCatalogueFrom("flsearch.ctl", data, size);
  return 0;
}
