// Rename and delete.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/dos/dos_internal.h"

namespace dos {

using namespace internal;

namespace {

// True when the directory holds a DOS name equal to name regardless of case
// that is another file than `self`.
bool OtherFileNamed(const char* dir, std::string_view name, const struct stat& self) {
  DIR* d = opendir(dir);
  if (d == nullptr) return true;
  bool other = false;
  while (const dirent* e = readdir(d)) {
    if (!IsDosName(e->d_name) || !SameIgnoringCase(e->d_name, name)) continue;
    char path[kHostMax];
    struct stat st;
    if (!JoinPath(path, dir, e->d_name) || lstat(path, &st) != 0 || st.st_dev != self.st_dev ||
        st.st_ino != self.st_ino) {
      other = true;
      break;
    }
  }
  closedir(d);
  return other;
}

}  // namespace

uint16_t RenameFile(std::string_view from, std::string_view to) {
  char source[kHostMax];
  uint16_t status = HostPath(from, false, source, kHostMax);
  if (status != kOk) return status;
  struct stat self;
  if (lstat(source, &self) != 0) return StatusOfErrno(errno);
  struct stat target;
  if (stat(source, &target) != 0 || !S_ISREG(target.st_mode)) return kAccessDenied;

  ParentDir p;
  status = ResolveParent(to, p);
  if (status != kOk) return status;
  if (!IsDosName(p.last)) return kPathNotFound;
  struct stat dir;
  if (stat(p.dir, &dir) != 0 || !S_ISDIR(dir.st_mode)) return kPathNotFound;
  // Never over another file; a change of letter case alone is allowed.
  if (OtherFileNamed(p.dir, p.last, self)) return kAccessDenied;
  char dest[kHostMax];
  if (!JoinPath(dest, p.dir, p.last)) return kPathNotFound;
  if (renameat2(AT_FDCWD, source, AT_FDCWD, dest, RENAME_NOREPLACE) == 0) return kOk;
  if (errno == EEXIST) {
    // Only the same file under another letter case can be there.
    struct stat there;
    if (lstat(dest, &there) == 0 && there.st_dev == self.st_dev && there.st_ino == self.st_ino)
      return std::strcmp(source, dest) == 0 || rename(source, dest) == 0 ? kOk : StatusOfErrno(errno);
    return kAccessDenied;
  }
  if (errno != EINVAL) return StatusOfErrno(errno);
  // A file system without the no-replace rename: the check above stands.
  return rename(source, dest) == 0 ? kOk : StatusOfErrno(errno);
}

uint16_t EraseFile(std::string_view path) {
  char host[kHostMax];
  const uint16_t status = HostPath(path, false, host, kHostMax);
  if (status != kOk) return status;
  struct stat st;  // a link goes, not the file it names
  if (stat(host, &st) != 0) return StatusOfErrno(errno);
  if (!S_ISREG(st.st_mode) || IsReadOnly(st)) return kAccessDenied;
  return unlink(host) == 0 ? kOk : StatusOfErrno(errno);
}

}  // namespace dos
