// The checksum cache reader on a zub.sum of any bytes: what it takes, it
// writes back as a text that reads as the same entries.
#include <string_view>

#include "editor/batch/checksum_cache.h"
#include "fuzz/fuzz_tree.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PutFuzzFile("zub.sum", data, size);
  const ChecksumCache cache = ReadChecksumCache(FuzzDir());
  Require(cache == ParseChecksumCache(std::string_view(reinterpret_cast<const char*>(data), size)));
  const std::string text = ChecksumCacheText(cache);
  const ChecksumCache again = ParseChecksumCache(text);
  // Only paths that hold a tab or a line end are not written back; the
  // reader never takes one with a line end, and a tab splits the fields.
  Require(again == cache);
  Require(ChecksumCacheText(again) == text);
  return 0;
}
