// Opening and closing files; a created file replaces its target only when
// it is closed complete.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dos/dos_internal.h"
#include "platform/dos/indexed_names.h"

namespace dos::internal {

namespace {

struct Created {
  int fd;
  std::string tempPath;
};
// Never destroyed, as a file closed by a static's destructor at exit still
// looks here.
std::vector<Created>& CreatedFiles() {
  static std::vector<Created>& files = *new std::vector<Created>;
  return files;
}

}  // namespace

void SyncDirectoryOf(const char* path) {
  char dir[kHostMax];
  DirectoryOf(path, dir);
  const int fd = open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ChangePoint();
  fsync(fd);
  close(fd);
}

namespace {

void Reset(File& f) {
  f.fd = -1;
  f.kind = kClosed;
  f.failed = false;
  f.ctrlZ = false;
  f.appendedEnd = -1;
  f.insertAt = -1;
  f.text.clear();
  f.inserted.clear();
  f.bufPos = 0;
  f.bufLen = 0;
  f.lineEnd[0] = '\r';
  f.lineEnd[1] = '\n';
  f.lineEndLen = 2;
  f.tempPath[0] = '\0';
}

uint16_t FlushText(File& f) {
  if (f.kind == kTextOut && f.insertAt >= 0) return FlushInserted(f);
  if (f.kind != kTextOut || f.bufLen == 0) return kOk;
  const int n = f.bufLen;
  f.bufLen = 0;
  return WriteAll(f, f.buf, static_cast<size_t>(n));
}

// Puts a complete created file in its target's place.
uint16_t Commit(File& f) {
  ChangePoint();
  if (fsync(f.fd) != 0) return kDiskWriteError;
  struct stat old;
  if (stat(f.hostPath, &old) == 0) {
    // The owner is kept where we may; the permission bits follow in any case.
    if (fchown(f.fd, old.st_uid, old.st_gid) != 0) errno = 0;
    if (fchmod(f.fd, old.st_mode & 07777) != 0) return kAccessDenied;
  }
  ChangePoint();
  if (rename(f.tempPath, f.hostPath) != 0) return StatusOfErrno(errno);
  NoteMade(f.hostPath);
  SyncDirectoryOf(f.hostPath);
  return kOk;
}

}  // namespace

int OpenRegular(const char* path, int flags) {
  const int fd = open(path, flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    errno = EACCES;
    return -1;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

unsigned NextTempNumber() {
  static unsigned counter = 0;
  return ++counter;
}

int CreateTemp(const char* target, char* tempPath) {
  const char* slash = std::strrchr(target, '/');
  const int dirLen = slash == nullptr ? 0 : static_cast<int>(slash - target + 1);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const int n = std::snprintf(tempPath, kHostMax, "%.*s.zub-%d-%u.tmp", dirLen, target,
                                static_cast<int>(getpid()), NextTempNumber());
    if (n < 0 || n >= kHostMax) {
      errno = ENAMETOOLONG;
      return -1;
    }
    ChangePoint();
    if (DiskFull()) return -1;
    const int fd = open(tempPath, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return -1;
    // Locked while it is written. Another program's clean-up may have taken
    // the new file for a stale one in the moment before the lock: then it
    // is gone, and another name is tried.
    struct stat own;
    struct stat named;
    if (LockFile(fd, LOCK_EX) && fstat(fd, &own) == 0 && lstat(tempPath, &named) == 0 &&
        own.st_dev == named.st_dev && own.st_ino == named.st_ino)
      return fd;
    close(fd);
  }
  errno = EEXIST;
  return -1;
}

bool IsTempName(std::string_view name, int& pid) {
  if (name.substr(0, 5) != ".zub-") return false;
  int end = 0;
  unsigned counter = 0;
  const std::string text(name);
  return std::sscanf(text.c_str(), ".zub-%d-%u.tmp%n", &pid, &counter, &end) == 2 &&
         end == static_cast<int>(text.size()) && pid > 0;
}

void RegisterCreated(int fd, const char* tempPath) {
  RegisterEndSteps();
  CreatedFiles().push_back({fd, tempPath});
  NoteTemporary(tempPath);
}

bool UnregisterCreated(int fd, const char* tempPath) {
  auto& files = CreatedFiles();
  for (size_t i = 0; i < files.size(); ++i)
    if (files[i].fd == fd && files[i].tempPath == tempPath) {
      ForgetTemporary(tempPath);
      files.erase(files.begin() + static_cast<long>(i));
      return true;
    }
  return false;
}

void DiscardUnclosedFiles() {
  for (const Created& c : CreatedFiles()) {
    close(c.fd);
    unlink(c.tempPath.c_str());
    ForgetTemporary(c.tempPath.c_str());
  }
  CreatedFiles().clear();
}

uint16_t StatusOfErrno(int err) {
  switch (err) {
    case ENOENT:
      return kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return kPathNotFound;
    case EMFILE:
    case ENFILE:
      return 4;  // too many open files
    case ENOSPC:
    case EFBIG:
    case EDQUOT:
    case EIO:
      return kDiskWriteError;
    case EXDEV:
      return 17;  // not the same device
    default:
      return kAccessDenied;
  }
}

uint16_t WriteStatusOfErrno(int err) {
  return err == ENOSPC || err == EDQUOT || err == EFBIG ? kDiskFull : StatusOfErrno(err);
}

uint8_t AttrOf(const struct stat& st) {
  if (S_ISDIR(st.st_mode)) return kDirectory;
  if (S_ISREG(st.st_mode)) return static_cast<uint8_t>(kArchive | (IsReadOnly(st) ? kReadOnly : 0));
  return kSysFile;
}

void StartFile(File& f, int fd, uint8_t kind, uint16_t recSize, const char* hostPath) {
  Reset(f);
  f.fd = fd;
  f.kind = kind;
  f.recSize = recSize;
  std::strcpy(f.hostPath, hostPath);
}

uint16_t ExistingFile(std::string_view path, bool writable, char* host) {
  struct stat own;
  struct stat st;
  const uint16_t status = ExistingHostPath(path, host, own, st);
  if (status != kOk) return status;
  if (!S_ISREG(st.st_mode)) return kAccessDenied;
  if (writable && IsReadOnly(st)) return kAccessDenied;
  return kOk;
}

uint16_t OpenExisting(File& f, std::string_view path, bool writable, uint8_t kind, uint16_t recSize) {
  if (f.kind != kClosed) Close(f);
  char host[kHostMax];
  const uint16_t status = ExistingFile(path, writable, host);
  if (status != kOk) return status;
  const int fd = OpenRegular(host, writable ? O_RDWR : O_RDONLY);
  if (fd < 0) return StatusOfErrno(errno);
  StartFile(f, fd, kind, recSize, host);
  return kOk;
}

uint16_t OpenCreated(File& f, std::string_view path, uint8_t kind, uint16_t recSize) {
  if (f.kind != kClosed) Close(f);
  char host[kHostMax];
  const uint16_t status = HostPath(path, true, host, kHostMax);
  return status != kOk ? status : OpenCreatedAt(f, host, kind, recSize);
}

// The file a new one made for host takes the place of: the one a link
// names (into host), which must be a regular file that may be written and
// replaced; kOk also when there is none yet. Whether it may be written is
// learned by opening it for writing, so that an append-only or immutable
// file is told as well; a link is written through only under the link rule.
uint16_t ReplacedFile(char* host) {
  struct stat st;
  if (lstat(host, &st) != 0) return errno == ENOENT ? kOk : StatusOfErrno(errno);
  if (S_ISLNK(st.st_mode)) {
    if (CheckLinkRule(host) == kUnsafeLink) return kUnsafeLink;
    // Replace the file the link names and keep the link.
    char real[PATH_MAX];
    if (realpath(host, real) == nullptr || std::strlen(real) >= static_cast<size_t>(kHostMax))
      return kAccessDenied;
    std::strcpy(host, real);
    if (stat(host, &st) != 0) return StatusOfErrno(errno);
  }
  if (!S_ISREG(st.st_mode) || IsReadOnly(st) || access(host, W_OK) != 0) return kAccessDenied;
  const int fd = open(host, O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return kAccessDenied;
  close(fd);
  char dir[kHostMax];
  DirectoryOf(host, dir);
  struct stat d;
  if (stat(dir, &d) == 0 && StickyForbids(d, st)) return kAccessDenied;
  return kOk;
}

uint16_t OpenCreatedAt(File& f, const char* target, uint8_t kind, uint16_t recSize) {
  char host[kHostMax];
  std::strcpy(host, target);
  const uint16_t status = ReplacedFile(host);
  if (status != kOk) return status;
  char temp[kHostMax];
  const int fd = CreateTemp(host, temp);
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? kPathNotFound : StatusOfErrno(errno);
  StartFile(f, fd, kind, recSize, host);
  std::strcpy(f.tempPath, temp);
  RegisterCreated(fd, temp);
  return kOk;
}

uint16_t WriteAll(File& f, const void* data, size_t n, size_t* written) {
  const auto* p = static_cast<const uint8_t*>(data);
  size_t total = 0;
  uint16_t status = kOk;
  while (n > 0) {
    ChangePoint();
    const ssize_t w = DiskFull() ? -1 : write(f.fd, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      f.failed = true;
      status = w < 0 ? StatusOfErrno(errno) : kDiskWriteError;
      break;
    }
    p += w;
    n -= static_cast<size_t>(w);
    total += static_cast<size_t>(w);
  }
  if (written != nullptr) *written = total;
  return status;
}

}  // namespace dos::internal

namespace dos {

using namespace internal;

bool OpensForWriting(std::string_view path) {
  char host[kHostMax];
  if (ExistingFile(path, true, host) != kOk) return false;
  // Closed at once: a FIFO put in its place meanwhile is not waited for.
  const int fd = open(host, O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  close(fd);
  return true;
}

uint16_t ReplaceStatus(std::string_view path) {
  char host[kHostMax];
  uint16_t status = HostPath(path, true, host, kHostMax);
  if (status == kOk) status = ReplacedFile(host);
  if (status != kOk) return status;
  // The new file is made under a temporary name, and renamed into place, in
  // its directory.
  char* slash = std::strrchr(host, '/');
  if (slash == nullptr) return access(".", W_OK | X_OK) == 0 ? kOk : kAccessDenied;
  slash[slash == host ? 1 : 0] = '\0';
  return access(host, W_OK | X_OK) == 0 ? kOk : kAccessDenied;
}

uint16_t Close(File& f) {
  if (f.kind == kClosed) return kFileNotOpen;
  uint16_t status = FlushText(f);
  if (f.tempPath[0] != '\0') {
    if (!UnregisterCreated(f.fd, f.tempPath)) {
      // Already discarded when the program ended; the descriptor is gone.
      Reset(f);
      return kFileNotOpen;
    }
    if (status == kOk && f.failed) status = kDiskWriteError;
    if (status == kOk) status = Commit(f);
    if (status != kOk) unlink(f.tempPath);
  } else if (f.kind == kTextOut && status == kOk) {
    // Appended lines are on disk before the close reports them written.
    ChangePoint();
    if (fsync(f.fd) != 0) status = kDiskWriteError;
  }
  if (close(f.fd) != 0 && status == kOk && f.kind != kTextIn && f.kind != kRecordRead)
    status = kDiskWriteError;
  Reset(f);
  return status;
}

void Abandon(File& f) {
  if (f.kind == kClosed) return;
  if (f.tempPath[0] != '\0') {
    if (UnregisterCreated(f.fd, f.tempPath)) {
      close(f.fd);
      unlink(f.tempPath);
    }
  } else {
    close(f.fd);
  }
  Reset(f);
}

}  // namespace dos
