// Rename, dates and identity of files.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/dos/dos_internal.h"
#include "platform/dos/indexed_names.h"

namespace dos {

using namespace internal;

namespace {

// True when the directory holds a DOS name equal to name regardless of case
// that is another file than `self`.
bool OtherFileNamed(const char* dir, const struct stat& dirStat, std::string_view name,
                    const struct stat& self) {
  const NamesAt names = NamesIn(dir, &dirStat);
  if (!names) return true;
  bool other = false;
  names->ForEachOfAnyCase(name, [&](std::string_view entry) {
    if (other || !IsSystemName(entry)) return;
    char path[kHostMax];
    struct stat st;
    other = !JoinPath(path, dir, entry) || lstat(path, &st) != 0 || st.st_dev != self.st_dev ||
            st.st_ino != self.st_ino;
  });
  return other;
}

// A rename done: the operation's index has the new name for the old.
uint16_t Renamed(const char* source, const char* dest) {
  NoteGone(source);
  NoteMade(dest);
  return kOk;
}

}  // namespace

}  // namespace dos

namespace dos::internal {

uint16_t ReadFrom(int fd, size_t from, std::string& out) {
  // Read straight into the text, sized from the file's size (and one byte
  // more, to learn the end in the same read): a big list costs one read
  // and no copies. A file that grows meanwhile is read on to its end.
  const size_t base = out.size();
  struct stat st;
  const size_t expected = fstat(fd, &st) == 0 && st.st_size > static_cast<off_t>(from)
                              ? static_cast<size_t>(st.st_size) - from
                              : 0;
  out.resize(base + expected + 1);
  size_t have = 0;
  for (off_t at = static_cast<off_t>(from);;) {
    if (base + have == out.size()) out.resize(out.size() + std::max<size_t>(have, 64 * 1024));
    const ssize_t n = pread(fd, out.data() + base + have, out.size() - base - have, at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      out.resize(base + have);
      return n < 0 ? kReadFault : kOk;
    }
    have += static_cast<size_t>(n);
    at += n;
  }
}

uint16_t HoldsJust(int fd, std::string_view bytes, bool& same) {
  same = false;
  struct stat st;
  if (fstat(fd, &st) != 0 || static_cast<size_t>(st.st_size) != bytes.size()) return kOk;
  alignas(64) char piece[64 * 1024];
  for (size_t at = 0;;) {
    // At the end, one byte more tells the file did not grow meanwhile.
    const size_t want = at == bytes.size() ? 1 : std::min(sizeof piece, bytes.size() - at);
    const ssize_t n = pread(fd, piece, want, static_cast<off_t>(at));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return kReadFault;
    if (at == bytes.size()) {
      same = n == 0;
      return kOk;
    }
    if (n == 0 || std::memcmp(piece, bytes.data() + at, static_cast<size_t>(n)) != 0) return kOk;
    at += static_cast<size_t>(n);
  }
}

}  // namespace dos::internal

namespace dos {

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
  if (!IsSystemName(p.last)) return kPathNotFound;
  struct stat dir;
  if (!ParentIsDirectory(p, dir)) return kPathNotFound;
  // Never over another file; a change of letter case alone is allowed.
  if (OtherFileNamed(p.dir, dir, p.last, self)) return kAccessDenied;
  char dest[kHostMax];
  if (!JoinPath(dest, p.dir, p.last)) return kPathNotFound;
  ChangePoint();
  if (renameat2(AT_FDCWD, source, AT_FDCWD, dest, RENAME_NOREPLACE) == 0) return Renamed(source, dest);
  if (errno == EEXIST) {
    // Only the same file under another letter case can be there.
    struct stat there;
    if (lstat(dest, &there) == 0 && there.st_dev == self.st_dev && there.st_ino == self.st_ino)
      return std::strcmp(source, dest) == 0 || rename(source, dest) == 0 ? Renamed(source, dest)
                                                                         : StatusOfErrno(errno);
    return kAccessDenied;
  }
  if (errno != EINVAL) return StatusOfErrno(errno);
  // A file system without the no-replace rename: the check above stands.
  return rename(source, dest) == 0 ? Renamed(source, dest) : StatusOfErrno(errno);
}

HostTime HostTimeOf(uint32_t packed) { return HostTime{static_cast<int64_t>(TimeOfPacked(packed))}; }

uint16_t SetEntryTime(std::string_view path, uint32_t packed) {
  return SetEntryTime(path, HostTimeOf(packed));
}

uint16_t SetEntryTime(std::string_view path, HostTime time) {
  const timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(time.seconds), 0}};
  char host[kHostMax];
  // A path there in its exact letters, as the names a load found are, is
  // dated by the one call; only when it is not is it resolved.
  const bool exact = ExactPath(path, host);
  if (exact) {
    ChangePoint();
    if (utimensat(AT_FDCWD, host, times, AT_SYMLINK_NOFOLLOW) == 0) return kOk;
    if (errno != ENOENT && errno != ENOTDIR) return StatusOfErrno(errno);
  }
  const uint16_t status = HostPath(path, false, host, kHostMax);
  if (status != kOk) return status;
  if (!exact) ChangePoint();
  return utimensat(AT_FDCWD, host, times, AT_SYMLINK_NOFOLLOW) == 0 ? kOk : StatusOfErrno(errno);
}

bool IsLink(std::string_view path) {
  char host[kHostMax];
  struct stat st;
  return HostPath(path, false, host, kHostMax) == kOk && lstat(host, &st) == 0 && S_ISLNK(st.st_mode);
}

FileIdentity IdentityOf(std::string_view path) {
  char host[kHostMax];
  struct stat st;
  if (HostPath(path, false, host, kHostMax) != kOk || stat(host, &st) != 0) return {};
  return {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
}

bool SameFile(std::string_view a, std::string_view b) {
  const FileIdentity ia = IdentityOf(a);
  return ia != FileIdentity{} && ia == IdentityOf(b);
}

bool ReadAllBytes(std::string_view path, std::string& bytes) {
  bytes.clear();
  File f;
  if (RecordOpen(f, path, 1, OpenMode::Read) != kOk) return false;
  char block[64 * 1024];
  int n = 0;
  uint16_t status;
  while ((status = BlockRead(f, block, sizeof block, n)) == kOk && n > 0)
    bytes.append(block, static_cast<size_t>(n));
  Close(f);
  return status == kOk;
}

bool FileHolds(std::string_view path, std::string_view bytes) {
  File f;
  if (RecordOpen(f, path, 1, OpenMode::Read) != kOk) return false;
  bool same = false;
  const bool read = HoldsJust(f.fd, bytes, same) == kOk;
  Close(f);
  return read && same;
}

uint16_t ReadNamedFile(std::string_view dir, std::string_view name, std::string& bytes) {
  bytes.clear();
  if (name.empty() || name.find('/') != std::string_view::npos || name.find('\0') != std::string_view::npos)
    return kFileNotFound;
  char host[kHostMax];
  if (dir.empty()) {
    std::strcpy(host, ".");
  } else if (const uint16_t status = HostPath(dir, false, host, kHostMax); status != kOk) {
    return status;
  }
  if (!JoinPath(host, host, name)) return kPathNotFound;
  const int fd = open(host, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return errno == ELOOP ? kNotRegularFile : StatusOfErrno(errno);
  struct stat st;
  uint16_t status = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? kOk : kNotRegularFile;
  if (status == kOk) status = ReadFrom(fd, 0, bytes);
  close(fd);
  return status;
}

uint16_t MayWriteThroughLink(std::string_view path) {
  char host[kHostMax];
  const uint16_t status = HostPath(path, false, host, kHostMax);
  return status != kOk ? status : CheckLinkRule(host);
}

}  // namespace dos
