// Another version of a file kept beside it under a name no search sees:
// "FILES.BBS~1", the first number free.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/dos/list_internal.h"

namespace dos::internal {

uint16_t WriteBesideHost(const char* host, std::string_view bytes, std::string& name) {
  name.clear();
  char temp[kHostMax];
  const int fd = CreateTemp(host, temp);
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? kPathNotFound : WriteStatusOfErrno(errno);
  RegisterCreated(fd, temp);
  uint16_t status = kOk;
  for (size_t done = 0; status == kOk && done < bytes.size();) {
    ChangePoint();
    const ssize_t w = DiskFull() ? -1 : write(fd, bytes.data() + done, bytes.size() - done);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) status = w < 0 ? WriteStatusOfErrno(errno) : kDiskFull;
    if (w > 0) done += static_cast<size_t>(w);
  }
  ChangePoint();
  if (status == kOk && fsync(fd) != 0) status = kDiskWriteError;
  // Put in place whole, under the first name free.
  if (status == kOk) status = RenameBeside(temp, host, false, name);
  if (UnregisterCreated(fd, temp) && status != kOk) unlink(temp);
  close(fd);
  return status;
}

uint16_t RenameBeside(const char* from, const char* host, bool nameFirst, std::string& name) {
  name.clear();
  char beside[kHostMax];
  for (int n = nameFirst ? 0 : 1; n < 1000; ++n) {
    const int len = n == 0 ? std::snprintf(beside, sizeof beside, "%s", host)
                           : std::snprintf(beside, sizeof beside, "%s~%d", host, n);
    if (len >= static_cast<int>(sizeof beside)) return kPathNotFound;
    const uint16_t status = PutInPlace(from, beside);
    if (status == kFileExists) continue;
    if (status == kOk) {
      const char* slash = std::strrchr(beside, '/');
      name = slash == nullptr ? beside : slash + 1;
    }
    return status;
  }
  return kNoFreeName;
}

}  // namespace dos::internal

namespace dos {

uint16_t WriteBeside(std::string_view path, std::string_view bytes, std::string& name) {
  name.clear();
  char host[internal::kHostMax];
  const uint16_t status = HostPath(path, false, host, internal::kHostMax);
  return status != kOk ? status : internal::WriteBesideHost(host, bytes, name);
}

}  // namespace dos
