// The lock on the directory a list lies in: one zub at a time in an area.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/dos/dos_internal.h"
#include "platform/lists/lists.h"

namespace lists {

using namespace dos;

using namespace internal;

namespace {

// Locks the directory at the Linux path host.
uint16_t LockHostDirectory(File& f, const char* host) {
  // The lock hangs on the directory, not on a file in it: a file there may
  // be replaced by a new one, by this program or another, while it is held.
  const int fd = open(host, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return StatusOfErrno(errno);
  int r;
  do r = flock(fd, LOCK_EX | LOCK_NB);
  while (r != 0 && errno == EINTR);
  if (r != 0) {
    const uint16_t status = errno == EWOULDBLOCK ? kLockViolation : StatusOfErrno(errno);
    close(fd);
    return status;
  }
  StartFile(f, fd, kRecordRead, 1, host);
  return kOk;
}

}  // namespace

uint16_t LockListDirectory(File& f, std::string_view path) {
  if (f.kind != kClosed) Close(f);
  char host[kHostMax];
  const uint16_t status = HostPath(path, true, host, kHostMax);
  if (status != kOk) return status;
  char real[PATH_MAX];
  if (realpath(host, real) != nullptr) {
    char* slash = std::strrchr(real, '/');
    if (slash == real)
      slash[1] = '\0';  // a file in the root
    else
      *slash = '\0';
    return LockHostDirectory(f, real);
  }
  if (errno != ENOENT) return StatusOfErrno(errno);
  // No list yet (or a link to nothing): the directory its name lies in.
  char dir[kHostMax];
  DirectoryOf(host, dir);
  if (realpath(dir, real) == nullptr) return StatusOfErrno(errno);
  return LockHostDirectory(f, real);
}

}  // namespace lists
