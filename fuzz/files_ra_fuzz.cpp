// The area catalogue built from a FILES.RA of any bytes.
#include "fuzz/catalogue_run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  BuildCatalogueFrom("Files.ra", data, size);
  return 0;
}
