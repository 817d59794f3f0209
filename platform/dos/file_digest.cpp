// Stamps and SHA-256 checksums of files, through OpenSSL's libcrypto.
#include "platform/dos/file_digest.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <memory>

#include "platform/dos/dos.h"
#include "platform/dos/dos_internal.h"

namespace dos {

namespace {

FileStamp StampOfStat(const struct stat& st) {
  return {static_cast<int64_t>(st.st_size),
          static_cast<int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec,
          static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
}

uint16_t StatusOfErrno(int e) {
  switch (e) {
    case ENOENT:
      return kFileNotFound;
    case ENOTDIR:
      return kPathNotFound;
    case EACCES:
    case EPERM:
      return kAccessDenied;
    default:
      return kReadFault;
  }
}

struct FdCloser {
  int fd;
  ~FdCloser() { close(fd); }
};

}  // namespace

uint16_t StampOf(std::string_view path, FileStamp& stamp) {
  char host[internal::kHostMax];
  if (const uint16_t s = HostPath(path, false, host, internal::kHostMax); s != kOk) return s;
  struct stat st;
  if (stat(host, &st) != 0) return StatusOfErrno(errno);
  if (!S_ISREG(st.st_mode)) return kNotRegularFile;
  stamp = StampOfStat(st);
  return kOk;
}

uint16_t StampsIn(std::string_view dir, const std::vector<std::string>& names, std::vector<FileStamp>& stamps,
                  std::vector<uint16_t>& statuses) {
  stamps.assign(names.size(), FileStamp{});
  statuses.assign(names.size(), kFileNotFound);
  char host[internal::kHostMax];
  if (const uint16_t s = internal::HostDir(dir, host); s != kOk) return s;
  const int dirFd = open(host, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) return StatusOfErrno(errno);
  const FdCloser closer{dirFd};
  for (size_t k = 0; k < names.size(); ++k) {
    struct stat st;
    if (fstatat(dirFd, names[k].c_str(), &st, 0) != 0) {
      statuses[k] = StatusOfErrno(errno);
    } else if (!S_ISREG(st.st_mode)) {
      statuses[k] = kNotRegularFile;
    } else {
      stamps[k] = StampOfStat(st);
      statuses[k] = kOk;
    }
  }
  return kOk;
}

uint16_t DigestOf(std::string_view path, Sha256& digest, FileStamp& stamp) {
  char host[internal::kHostMax];
  if (const uint16_t s = HostPath(path, false, host, internal::kHostMax); s != kOk) return s;
  // O_NONBLOCK: a FIFO put in the file's place never blocks the open.
  const int fd = open(host, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return StatusOfErrno(errno);
  const FdCloser closer{fd};
  struct stat before;
  if (fstat(fd, &before) != 0) return kReadFault;
  if (!S_ISREG(before.st_mode)) return kNotRegularFile;
  posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);

  const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1) return kReadFault;
  // On the stack: a buffer made for each file would cost more than the
  // small files' reads.
  std::array<unsigned char, 1 << 16> buffer;
  for (;;) {
    const ssize_t got = read(fd, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return kReadFault;
    if (got == 0) break;
    if (EVP_DigestUpdate(ctx.get(), buffer.data(), static_cast<size_t>(got)) != 1) return kReadFault;
  }
  unsigned int length = 0;
  if (EVP_DigestFinal_ex(ctx.get(), digest.data(), &length) != 1 || length != digest.size())
    return kReadFault;
  struct stat after;
  if (fstat(fd, &after) != 0) return kReadFault;
  stamp = StampOfStat(before);
  if (StampOfStat(after) != stamp) return kReadFault;
  return kOk;
}

}  // namespace dos
