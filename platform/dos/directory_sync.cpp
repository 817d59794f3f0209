// Directories: writing their entries to disk, and clearing out the
// temporary files a killed program left in them.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/dos/dir_cache.h"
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
  // The directory's names as every lookup in it has them.
  const DirNames* names = NamesIn(host);
  if (names == nullptr || names->Temporaries() == 0) return;
  const int self = static_cast<int>(getpid());
  std::vector<std::string> stale;
  names->ForEach([&](std::string_view name) {
    int pid = 0;
    // This program's own are in use; another's only while it runs.
    if (IsTempName(name, pid) && pid != self && !Running(pid)) stale.emplace_back(name);
  });
  for (const std::string& name : stale) {
    char path[kHostMax];
    struct stat st;
    if (!JoinPath(path, host, name) || lstat(path, &st) != 0 || !S_ISREG(st.st_mode)) continue;
    ChangePoint();
    unlink(path);
  }
}

}  // namespace dos
