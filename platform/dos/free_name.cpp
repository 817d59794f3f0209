// A file put in place under its name, else the name followed by "~" and the
// first free number: the backup copies and the sources put back.
#include <cstdio>
#include <cstring>

#include "platform/dos/dos_internal.h"

namespace dos::internal {

uint16_t RenameToFreeName(const char* from, const char* host, bool nameFirst, std::string& name) {
  name.clear();
  char target[kHostMax];
  for (int n = nameFirst ? 0 : 1; n < 1000; ++n) {
    const int len = n == 0 ? std::snprintf(target, sizeof target, "%s", host)
                           : std::snprintf(target, sizeof target, "%s~%d", host, n);
    if (len >= static_cast<int>(sizeof target)) return kPathNotFound;
    const uint16_t status = PutInPlace(from, target);
    if (status == kFileExists) continue;
    if (status == kOk) {
      const char* slash = std::strrchr(target, '/');
      name = slash == nullptr ? target : slash + 1;
    }
    return status;
  }
  return kNoFreeName;
}

}  // namespace dos::internal
