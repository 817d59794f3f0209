// The backup copy of a list: another version kept next to it under a name
// no search sees, "FILES.BBS~1", the first number free.
#include <unistd.h>

#include <cerrno>

#include "platform/lists/list_internal.h"
#include "platform/lists/lists.h"

namespace lists::internal {

using namespace dos;
using namespace dos::internal;

uint16_t WriteBackupCopyHost(const char* host, std::string_view bytes, std::string& name) {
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
  if (status == kOk) status = RenameToFreeName(temp, host, false, name);
  if (UnregisterCreated(fd, temp) && status != kOk) unlink(temp);
  close(fd);
  return status;
}

}  // namespace lists::internal

namespace lists {

using namespace dos;
using namespace dos::internal;

uint16_t WriteBackupCopy(std::string_view path, std::string_view bytes, std::string& name) {
  name.clear();
  char host[internal::kHostMax];
  const uint16_t status = HostPath(path, false, host, internal::kHostMax);
  return status != kOk ? status : internal::WriteBackupCopyHost(host, bytes, name);
}

}  // namespace lists
