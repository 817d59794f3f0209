// Directories: writing their entries to disk, and clearing out the
// temporary files a killed program left in them.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos/dos_internal.h"

namespace dos::internal {

uint16_t HostDir(std::string_view dir, char* host) {
  const uint16_t status = HostPath(dir, false, host, kHostMax);
  if (status != kOk) return status;
  struct stat st;
  return stat(host, &st) == 0 && S_ISDIR(st.st_mode) ? kOk : kPathNotFound;
}

}  // namespace dos::internal

namespace dos {

using namespace internal;

namespace {

// A program of that number is running (or runs under another user).
bool Running(int pid) { return kill(pid, 0) == 0 || errno == EPERM; }

}  // namespace

uint16_t SyncDirectory(std::string_view dir) {
  char host[kHostMax];
  const uint16_t status = HostDir(dir, host);
  if (status != kOk) return status;
  const int fd = open(host, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return StatusOfErrno(errno);
  ChangePoint();
  const bool synced = fsync(fd) == 0;
  close(fd);
  return synced ? kOk : kDiskWriteError;
}

void RemoveStaleTemporaries(std::string_view dir) {
  char host[kHostMax];
  if (HostDir(dir, host) != kOk) return;
  DIR* d = opendir(host);
  if (d == nullptr) return;
  const int self = static_cast<int>(getpid());
  while (const dirent* e = readdir(d)) {
    int pid = 0;
    if (!IsTempName(e->d_name, pid)) continue;
    char path[kHostMax];
    struct stat st;
    // This program's own are in use; another's only while it runs.
    if (pid == self || Running(pid) || !JoinPath(path, host, e->d_name) || lstat(path, &st) != 0 ||
        !S_ISREG(st.st_mode))
      continue;
    ChangePoint();
    unlink(path);
  }
  closedir(d);
}

}  // namespace dos
