// Advisory locks: one program at a time in a directory.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos/dos_internal.h"

namespace dos {

using namespace internal;

uint16_t LockDirectory(File& f, std::string_view dir) {
  if (f.kind != kClosed) Close(f);
  char host[kHostMax];
  uint16_t status = HostDir(dir, host);
  if (status != kOk) return status;
  // The lock hangs on the directory, not on a file in it: a file there may
  // be replaced by a new one, by this program or another, while it is held.
  const int fd = open(host, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return StatusOfErrno(errno);
  int r;
  do r = flock(fd, LOCK_EX | LOCK_NB);
  while (r != 0 && errno == EINTR);
  if (r != 0) {
    status = errno == EWOULDBLOCK ? kLockViolation : StatusOfErrno(errno);
    close(fd);
    return status;
  }
  StartFile(f, fd, kRecordRead, 1, host);
  return kOk;
}

}  // namespace dos
