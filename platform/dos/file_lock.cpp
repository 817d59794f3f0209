// Advisory locks: one program at a time on a file.
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos/dos_internal.h"

namespace dos {

using namespace internal;

uint16_t LockFile(File& f, std::string_view path) {
  // The holder may put a new file in the old one's place and let go of the
  // old one: the lock counts only on the file the path names afterwards.
  for (int attempt = 0; attempt < 10; ++attempt) {
    uint16_t status = RecordOpen(f, path, 1, OpenMode::Read);
    if (status != kOk) return status;
    int r;
    do r = flock(f.fd, LOCK_EX | LOCK_NB);
    while (r != 0 && errno == EINTR);
    if (r != 0) {
      status = errno == EWOULDBLOCK ? kLockViolation : StatusOfErrno(errno);
      Close(f);
      return status;
    }
    struct stat held;
    struct stat named;
    if (fstat(f.fd, &held) == 0 && stat(f.hostPath, &named) == 0 && held.st_dev == named.st_dev &&
        held.st_ino == named.st_ino)
      return kOk;
    Close(f);
  }
  return kLockViolation;
}

}  // namespace dos
