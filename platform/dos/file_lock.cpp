// Advisory locks: one program at a time on a file.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/dos/dos_internal.h"

namespace dos::internal {

namespace {

// The locks this program holds: a file put in the place of a locked one
// takes the lock over.
std::vector<File*>& HeldLocks() {
  static std::vector<File*> held;
  return held;
}

}  // namespace

void ForgetLock(const File& f) { std::erase(HeldLocks(), &f); }

File* LockOn(const struct stat& file) {
  for (File* lock : HeldLocks()) {
    struct stat held;
    if (fstat(lock->fd, &held) == 0 && held.st_dev == file.st_dev && held.st_ino == file.st_ino) return lock;
  }
  return nullptr;
}

int LockCopy(int fd) {
  const int copy = fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (copy < 0) return -1;
  if (flock(copy, LOCK_EX | LOCK_NB) == 0) return copy;
  close(copy);
  return -1;
}

}  // namespace dos::internal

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
        held.st_ino == named.st_ino) {
      HeldLocks().push_back(&f);
      return kOk;
    }
    Close(f);
  }
  return kLockViolation;
}

}  // namespace dos
