// The settings reader on a zub.key of any bytes.
#include <cstring>

#include "common/settings.h"
#include "fuzz/fuzz_tree.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PutFuzzFile("zub.key", data, size);
  Settings s;
  SetBuiltInSettings(s);
  Settings builtIn = s;
  const SettingsFileRead read = ReadSettingsFile(FuzzDir() + "zub.key", s);
  // A whole record is taken as it stands; anything shorter leaves the
  // values as they were.
  if (read == SettingsFileRead::Read) Require(size >= sizeof s && std::memcmp(&s, data, sizeof s) == 0);
  if (read == SettingsFileRead::CutShort) Require(size < sizeof s && std::memcmp(&s, &builtIn, sizeof s) == 0);
  return 0;
}
