// Moving a file to another directory, and copying one whole onto another
// file system.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dos/dos_internal.h"
#include "platform/dos/indexed_names.h"

namespace dos {

using namespace internal;

namespace {

// The Linux path for a new file of a DOS path: kFileExists when the
// directory already holds the name regardless of case.
uint16_t NewTarget(std::string_view to, char* dest) {
  ParentDir p;
  uint16_t status = ResolveParent(to, p);
  if (status != kOk) return status;
  if (!IsSystemName(p.last)) return kPathNotFound;
  struct stat dir;
  if (!ParentIsDirectory(p, dir)) return kPathNotFound;
  char found[256];
  status = FindInDir(p.dir, p.last, found, &dir);
  if (status == kOk) return kFileExists;
  if (status != kFileNotFound) return status;
  return JoinPath(dest, p.dir, p.last) ? kOk : kPathNotFound;
}

// Copies every byte from in to out: the kernel's copy, or 128 KiB blocks
// where it cannot copy between these two files.
bool CopyBytes(int in, int out) {
  bool kernel = true;
  for (;;) {
    ChangePoint();
    if (DiskFull()) return false;
    if (kernel) {
      const ssize_t n = copy_file_range(in, nullptr, out, nullptr, 1 << 30, 0);
      if (n > 0) continue;
      if (n == 0) return true;
      if (errno == EINTR) continue;
      if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP) return false;
      kernel = false;  // nothing was copied by the failed call
      continue;
    }
    static char block[128 * 1024];
    ssize_t n = 0;
    do n = read(in, block, sizeof block);
    while (n < 0 && errno == EINTR);
    if (n < 0) return false;
    if (n == 0) return true;
    for (ssize_t done = 0; done < n;) {
      const ssize_t w = write(out, block + done, static_cast<size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) return false;
      done += w;
    }
  }
}

// The copy's date, permission bits and (where we may) owner are the
// source's, and its bytes are on disk, before it takes the target's name.
bool FinishCopy(int out, const struct stat& src) {
  if (fchown(out, src.st_uid, src.st_gid) != 0) errno = 0;
  ChangePoint();
  if (fchmod(out, src.st_mode & 07777) != 0) return false;
  const timespec times[2] = {src.st_atim, src.st_mtim};
  ChangePoint();
  if (futimens(out, times) != 0) return false;
  ChangePoint();
  return fsync(out) == 0;
}

// True when a link's target, seen from dir, opens the file `named`.
bool OpensFrom(const char* dir, std::string_view target, const struct stat& named) {
  char seen[kHostMax];
  struct stat there;
  return JoinPath(seen, dir, target) && stat(seen, &there) == 0 && there.st_dev == named.st_dev &&
         there.st_ino == named.st_ino;
}

// A link whose target is relative would name another file, or none, from
// another directory: true when, seen from dest's directory, the name at
// source (whose own status is `own`) still names the file `named` (always
// for a file that is no link, or a link's absolute target).
bool NamesTheSameFrom(const char* source, const struct stat& own, const char* dest,
                      const struct stat& named) {
  if (!S_ISLNK(own.st_mode)) return true;
  char target[kHostMax];
  const ssize_t n = readlink(source, target, sizeof target - 1);
  if (n <= 0) return false;
  target[n] = '\0';
  if (target[0] == '/') return true;
  char dir[kHostMax];
  DirectoryOf(dest, dir);
  // Onto another file system a link is not moved at all (the copy refuses it).
  struct stat there;
  if (stat(dir, &there) == 0 && there.st_dev != own.st_dev) return true;
  return OpensFrom(dir, target, named);
}

// The components of a path without links, "/a/b" as {"a", "b"}.
std::vector<std::string_view> Components(std::string_view path) {
  std::vector<std::string_view> parts;
  for (size_t from = 0; from <= path.size();) {
    size_t slash = path.find('/', from);
    if (slash == std::string_view::npos) slash = path.size();
    if (slash > from) parts.push_back(path.substr(from, slash - from));
    from = slash + 1;
  }
  return parts;
}

// A relative target that names `file` from the directory `dir`, both paths
// without links: up from dir to the directories they share, then down.
std::string RelativeTarget(std::string_view dir, std::string_view file) {
  const std::vector<std::string_view> from = Components(dir);
  const std::vector<std::string_view> to = Components(file);
  size_t shared = 0;
  while (shared < from.size() && shared + 1 < to.size() && from[shared] == to[shared]) ++shared;
  std::string target;
  for (size_t i = shared; i < from.size(); ++i) target += "../";
  for (size_t i = shared; i < to.size(); ++i) {
    target += to[i];
    if (i + 1 < to.size()) target += '/';
  }
  return target;
}

// Once the new name `made` is there, the old one goes; when it cannot, the
// new one goes again.
uint16_t RemoveOld(const char* from, const char* made) {
  ChangePoint();
  if (unlink(from) == 0) {
    NoteGone(from);
    return kOk;
  }
  const int err = errno;
  if (unlink(made) == 0) NoteGone(made);
  return StatusOfErrno(err);
}

// Makes the link at source anew at dest, its target relative still, naming
// from dest's directory the file `named` it names; then the old link goes.
// Never over an existing name (kFileExists); kAccessDenied when no such
// target can be had.
uint16_t RemakeLink(const char* source, const char* dest, const struct stat& named) {
  char file[PATH_MAX];
  char dir[kHostMax];
  char realDir[PATH_MAX];
  DirectoryOf(dest, dir);
  struct stat own;
  if (lstat(source, &own) != 0 || realpath(source, file) == nullptr || realpath(dir, realDir) == nullptr)
    return kAccessDenied;
  const std::string target = RelativeTarget(realDir, file);
  if (!OpensFrom(realDir, target, named)) return kAccessDenied;
  ChangePoint();
  if (symlink(target.c_str(), dest) != 0) return errno == EEXIST ? kFileExists : StatusOfErrno(errno);
  NoteMade(dest);
  // The new link keeps the old one's own date and, where we may, its owner.
  const timespec times[2] = {own.st_atim, own.st_mtim};
  utimensat(AT_FDCWD, dest, times, AT_SYMLINK_NOFOLLOW);
  if (lchown(dest, own.st_uid, own.st_gid) != 0) errno = 0;
  return RemoveOld(source, dest);
}

}  // namespace

namespace internal {

uint16_t OpenPlainFile(std::string_view path, char* host, int& fd, struct stat& st) {
  fd = -1;
  const uint16_t status = HostPath(path, false, host, kHostMax);
  if (status != kOk) return status;
  fd = open(host, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return errno == ELOOP ? kNotRegularFile : StatusOfErrno(errno);
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) return kOk;
  close(fd);
  fd = -1;
  return kNotRegularFile;
}

uint16_t PutInPlace(const char* from, const char* to) {
  ChangePoint();
  if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) {
    NoteGone(from);
    NoteMade(to);
    return kOk;
  }
  if (errno == EEXIST) return kFileExists;
  if (errno != EINVAL && errno != ENOSYS) return StatusOfErrno(errno);
  // A file system without the no-replace rename: link refuses an existing
  // name just as well.
  ChangePoint();
  if (link(from, to) != 0) return errno == EEXIST ? kFileExists : StatusOfErrno(errno);
  NoteMade(to);
  return RemoveOld(from, to);
}

}  // namespace internal

uint16_t MoveFile(std::string_view from, std::string_view to) {
  char source[kHostMax];
  struct stat own;
  struct stat st;  // a link moves when it names a regular file
  uint16_t status = ExistingHostPath(from, source, own, st);
  if (status != kOk) return status;
  if (!S_ISREG(st.st_mode) || IsReadOnly(st)) return kAccessDenied;
  char dest[kHostMax];
  status = NewTarget(to, dest);
  if (status != kOk) return status;
  if (RenameCrossesDevices()) return kNotSameDevice;
  if (!NamesTheSameFrom(source, own, dest, st)) return RemakeLink(source, dest, st);
  return PutInPlace(source, dest);
}

uint16_t CopyFileWhole(std::string_view from, std::string_view to) {
  FileId copied;
  return CopyFileWhole(from, to, copied);
}

uint16_t CopyFileWhole(std::string_view from, std::string_view to, FileId& copied) {
  char source[kHostMax];
  int in = -1;
  struct stat st;
  uint16_t status = OpenPlainFile(from, source, in, st);
  if (status != kOk) return status == kNotRegularFile ? kAccessDenied : status;
  char dest[kHostMax];
  status = NewTarget(to, dest);
  char temp[kHostMax];
  const int out = status == kOk ? CreateTemp(dest, temp) : -1;
  if (status == kOk && out < 0) status = StatusOfErrno(errno);
  if (status != kOk) {
    close(in);
    return status;
  }
  // Registered, so that a way out of the program while copying removes it.
  RegisterCreated(out, temp);
  fcntl(in, F_SETFL, fcntl(in, F_GETFL) & ~O_NONBLOCK);
  // A source written to while it was copied is copied again: the copy is of
  // one version of it.
  bool copiedBytes = false;
  bool changed = false;
  for (int attempt = 1;; ++attempt) {
    copiedBytes = CopyBytes(in, out);
    struct stat after;
    changed = copiedBytes && (fstat(in, &after) != 0 || !SameFileId(FileIdOf(after), FileIdOf(st)));
    if (!changed || attempt == 3) break;
    st = after;
    ChangePoint();
    if (ftruncate(out, 0) != 0 || lseek(out, 0, SEEK_SET) != 0 || lseek(in, 0, SEEK_SET) != 0) {
      copiedBytes = false;
      break;
    }
  }
  if (!copiedBytes || changed)
    status = changed ? kSourceChanged : (errno == 0 ? kDiskWriteError : StatusOfErrno(errno));
  else
    status = FinishCopy(out, st) ? kOk : (errno == 0 ? kDiskWriteError : StatusOfErrno(errno));
  if (status == kOk) status = PutInPlace(temp, dest);
  if (UnregisterCreated(out, temp)) {
    close(out);
    if (status != kOk) unlink(temp);
  }
  close(in);
  if (status == kOk) copied = FileIdOf(st);
  return status;
}

}  // namespace dos
