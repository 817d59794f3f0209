// The kernel's rules on what this program may replace and write through:
// sticky directories and links.
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/dos/dos_internal.h"

namespace dos::internal {

namespace {

// The capability that lets a program replace any file in a sticky directory.
bool MayOverrideOwners() {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[2] = {};
  if (syscall(SYS_capget, &header, data) != 0) return geteuid() == 0;
  return (data[CAP_FOWNER / 32].effective & (1u << (CAP_FOWNER % 32))) != 0;
}

}  // namespace

bool StickyForbids(const struct stat& dir, const struct stat& file) {
  if ((dir.st_mode & S_ISVTX) == 0) return false;
  const uid_t self = geteuid();
  return file.st_uid != self && dir.st_uid != self && !MayOverrideOwners();
}

uint16_t CheckLinkRule(const char* host) {
  struct stat own;
  if (lstat(host, &own) != 0) return StatusOfErrno(errno);
  if (!S_ISLNK(own.st_mode)) return kOk;
  char dir[kHostMax];
  DirectoryOf(host, dir);
  struct stat d;
  if (stat(dir, &d) != 0) return StatusOfErrno(errno);
  const uid_t self = geteuid();
  const auto trusted = [&](const struct stat& st) { return st.st_uid == d.st_uid || st.st_uid == self; };
  // Every link of a chain is looked at, each target seen from its link's
  // directory.
  char at[kHostMax];
  std::strcpy(at, host);
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (lstat(at, &st) != 0) return StatusOfErrno(errno);
    if (!trusted(st)) return kUnsafeLink;
    if (!S_ISLNK(st.st_mode)) return kOk;
    char target[kHostMax];
    const ssize_t n = readlink(at, target, sizeof target - 1);
    if (n <= 0) return kAccessDenied;
    target[n] = '\0';
    char next[kHostMax];
    if (target[0] == '/') {
      std::strcpy(next, target);
    } else {
      char linkDir[kHostMax];
      DirectoryOf(at, linkDir);
      if (!JoinPath(next, linkDir, target)) return kPathNotFound;
    }
    std::strcpy(at, next);
  }
  return kPathNotFound;  // a loop of links
}

}  // namespace dos::internal
