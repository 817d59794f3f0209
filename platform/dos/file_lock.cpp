// Advisory locks (flock), with EINTR retried.
#include <sys/file.h>

#include <cerrno>

#include "platform/dos/dos_internal.h"

namespace dos::internal {

bool LockFile(int fd, int operation) {
  int r;
  do r = flock(fd, operation);
  while (r != 0 && errno == EINTR);
  return r == 0 || errno == ENOLCK || errno == EOPNOTSUPP || errno == EBADF;
}

}  // namespace dos::internal
