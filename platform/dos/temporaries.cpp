// The temporary files of created files not yet closed, kept where a signal
// handler can remove them: fixed slots, no allocation, only unlink.
#include <unistd.h>

#include <csignal>
#include <cstring>

#include "platform/dos/dos.h"
#include "platform/dos/dos_internal.h"

namespace dos::internal {

namespace {

constexpr int kSlots = 16;

struct Slot {
  volatile sig_atomic_t used = 0;
  char path[kHostMax] = {};
};
Slot slots[kSlots];

}  // namespace

void NoteTemporary(const char* path) {
  for (Slot& s : slots)
    if (s.used == 0) {
      std::strncpy(s.path, path, kHostMax - 1);
      s.path[kHostMax - 1] = '\0';
      s.used = 1;
      return;
    }
}

void ForgetTemporary(const char* path) {
  for (Slot& s : slots)
    if (s.used != 0 && std::strcmp(s.path, path) == 0) {
      s.used = 0;
      return;
    }
}

}  // namespace dos::internal

namespace dos {

void RemoveTemporaries() {
  for (internal::Slot& s : internal::slots)
    if (s.used != 0) {
      unlink(s.path);
      s.used = 0;
    }
}

}  // namespace dos
