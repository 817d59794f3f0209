// The source of a move across file systems, deleted once its copy is in
// place: only when its name still holds the very file copied. The name is
// moved aside first, so that no new file can take it between the look and
// the deletion.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/dos/dos_internal.h"
#include "platform/dos/indexed_names.h"

namespace dos::internal {

bool IsAsideName(std::string_view name, int& pid, unsigned long long& ino, std::string_view& original) {
  if (name.substr(0, 5) != ".zub-") return false;
  const std::string text(name);
  unsigned counter = 0;
  int end = 0;
  if (std::sscanf(text.c_str(), ".zub-%d-%u-%llu.was-%n", &pid, &counter, &ino, &end) != 3 || end == 0)
    return false;
  original = name.substr(static_cast<size_t>(end));
  return pid > 0 && IsSystemName(original);
}

FileId FileIdOf(const struct stat& st) {
  return {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino),
          static_cast<int64_t>(st.st_size),
          static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

bool SameFileId(const FileId& a, const FileId& b) {
  return a.dev == b.dev && a.ino == b.ino && a.size == b.size && a.mtimeNs == b.mtimeNs;
}

}  // namespace dos::internal

namespace dos {

using namespace internal;

uint16_t DeleteCopiedSource(std::string_view from, const FileId& copied) {
  char host[kHostMax];
  int fd = -1;
  struct stat st;
  uint16_t status = OpenPlainFile(from, host, fd, st);
  // A link there now is not the file copied: links are never copied.
  if (status == kNotRegularFile) return kSourceReplaced;
  if (status != kOk) return status;
  if (!SameFileId(FileIdOf(st), copied)) {
    close(fd);
    return kSourceReplaced;
  }
  if (IsReadOnly(st)) {
    close(fd);
    return kAccessDenied;
  }
  // Locked while it is aside, so that a clean-up of stale temporaries
  // leaves it to this program.
  int r;
  do r = flock(fd, LOCK_EX | LOCK_NB);
  while (r != 0 && errno == EINTR);
  if (r != 0 && errno == EWOULDBLOCK) {
    close(fd);
    return kLockViolation;
  }
  char dir[kHostMax];
  DirectoryOf(host, dir);
  const char* slash = std::strrchr(host, '/');
  char aside[kHostMax];
  const int len = std::snprintf(
      aside, sizeof aside, "%s/.zub-%d-%u-%llu.was-%s", dir, static_cast<int>(getpid()), NextTempNumber(),
      static_cast<unsigned long long>(st.st_ino), slash == nullptr ? host : slash + 1);
  status = len < static_cast<int>(sizeof aside) ? PutInPlace(host, aside) : kPathNotFound;
  if (status != kOk) {
    close(fd);
    return status;
  }
  // The name had, at the instant of the rename, what is aside now.
  struct stat there;
  std::string name;
  if (lstat(aside, &there) == 0 && there.st_dev == st.st_dev && there.st_ino == st.st_ino &&
      SameFileId(FileIdOf(there), copied)) {
    ChangePoint();
    status = unlink(aside) == 0 ? kOk : StatusOfErrno(errno);
    if (status == kOk) NoteGone(aside);
    if (status != kOk) RenameToFreeName(aside, host, true, name);
  } else {
    RenameToFreeName(aside, host, true, name);
    status = kSourceReplaced;
  }
  close(fd);
  return status;
}

}  // namespace dos
