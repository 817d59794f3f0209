// Directories: writing their entries to disk, and clearing out the
// temporary files a killed program left in them.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dos/dos_internal.h"
#include "platform/dos/indexed_names.h"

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

// The program of that number is a zub or a zubcfg.
bool RunsZub(int pid) {
  char path[64];
  std::snprintf(path, sizeof path, "/proc/%d/comm", pid);
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char name[32] = {};
  const ssize_t n = read(fd, name, sizeof name - 1);
  close(fd);
  return n > 0 && (std::strcmp(name, "zub\n") == 0 || std::strcmp(name, "zubcfg\n") == 0);
}

enum class Lock { Taken, Held, Unknown };

// Takes the lock of an open temporary when nobody holds it.
Lock TryLock(int fd) {
  int r;
  do r = flock(fd, LOCK_EX | LOCK_NB);
  while (r != 0 && errno == EINTR);
  if (r == 0) return Lock::Taken;
  return errno == EWOULDBLOCK ? Lock::Held : Lock::Unknown;
}

// Clears one entry of zub's own naming when it is stale: a temporary is
// deleted; a source moved aside is deleted when it is the file that was
// copied, else put back under its name.
void ClearStale(const char* dir, const char* entry) {
  int pid = 0;
  unsigned long long copiedIno = 0;
  std::string_view original;
  const bool temp = IsTempName(entry, pid);
  if (!temp && !IsAsideName(entry, pid, copiedIno, original)) return;
  char path[kHostMax];
  if (!JoinPath(path, dir, entry)) return;
  const int fd = open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return;
  struct stat st;
  struct stat named;
  const Lock lock = TryLock(fd);
  // Where there are no locks, the number of the program that made it is
  // all there is to go by. A zub that did not lock its temporaries may
  // still be writing one.
  bool stale = lock == Lock::Taken || (lock == Lock::Unknown && !Running(pid));
  if (stale && temp && lock == Lock::Taken && RunsZub(pid)) stale = false;
  // Still the file locked at that name.
  if (!stale || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || lstat(path, &named) != 0 ||
      named.st_dev != st.st_dev || named.st_ino != st.st_ino) {
    close(fd);
    return;
  }
  if (temp || st.st_ino == copiedIno) {
    ChangePoint();
    if (unlink(path) == 0) NoteGone(path);
  } else {
    char host[kHostMax];
    std::string name;
    if (JoinPath(host, dir, original)) RenameToFreeName(path, host, true, name);
  }
  close(fd);
}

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

namespace {

// The same for a directory's Linux path, resolved once by the caller.
std::vector<std::string> OwnTemporaryNamesAt(const char* host) {
  // The directory's names as every lookup in it has them.
  const NamesAt names = NamesIn(host);
  if (!names || names->Temporaries() == 0) return {};
  return names->TemporaryNames();
}

void ClearStaleAt(const char* host, const std::vector<std::string>& names) {
  for (const std::string& name : names) ClearStale(host, name.c_str());
}

}  // namespace

std::vector<std::string> OwnTemporaryNames(std::string_view dir) {
  char host[kHostMax];
  return HostDir(dir, host) == kOk ? OwnTemporaryNamesAt(host) : std::vector<std::string>{};
}

void RemoveStaleTemporaries(std::string_view dir, const std::vector<std::string>& names) {
  if (names.empty()) return;
  char host[kHostMax];
  if (HostDir(dir, host) == kOk) ClearStaleAt(host, names);
}

void RemoveStaleTemporaries(std::string_view dir) {
  char host[kHostMax];
  if (HostDir(dir, host) != kOk) return;
  // A copy of the names: clearing one changes the index's names.
  ClearStaleAt(host, OwnTemporaryNamesAt(host));
}

}  // namespace dos
