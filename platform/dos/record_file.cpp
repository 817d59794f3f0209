// Files of fixed-size records, and untyped files read and written in blocks.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "platform/dos/dos_internal.h"

namespace dos {

using namespace internal;

namespace {

// Reads up to n bytes; fewer only at the end of the file.
uint16_t ReadUpTo(File& f, void* data, size_t n, size_t& got) {
  auto* p = static_cast<uint8_t*>(data);
  got = 0;
  while (got < n) {
    const ssize_t r = read(f.fd, p + got, n - got);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return kReadFault;
    if (r == 0) break;
    got += static_cast<size_t>(r);
  }
  return kOk;
}

uint16_t CheckRecordFile(const File& f, bool forWriting) {
  if (f.kind == kClosed) return kFileNotOpen;
  if (f.kind != kRecordRead && f.kind != kRecordReadWrite) return kInvalidHandle;
  if (forWriting && f.kind != kRecordReadWrite) return kAccessDenied;
  return kOk;
}

}  // namespace

uint16_t RecordOpen(File& f, std::string_view path, uint16_t recSize, OpenMode mode) {
  if (recSize == 0) return kFileNotAssigned;
  const bool writable = mode == OpenMode::ReadWrite;
  return OpenExisting(f, path, writable, writable ? kRecordReadWrite : kRecordRead, recSize);
}

uint16_t RecordCreate(File& f, std::string_view path, uint16_t recSize) {
  if (recSize == 0) return kFileNotAssigned;
  return OpenCreated(f, path, kRecordReadWrite, recSize);
}

uint16_t RecordRead(File& f, void* record) {
  uint16_t status = CheckRecordFile(f, false);
  if (status != kOk) return status;
  size_t got;
  status = ReadUpTo(f, record, f.recSize, got);
  if (status == kOk && got != f.recSize) status = kDiskReadError;
  return status;
}

uint16_t RecordWrite(File& f, const void* record) {
  const uint16_t status = CheckRecordFile(f, true);
  return status != kOk ? status : WriteAll(f, record, f.recSize);
}

uint16_t RecordFileSize(File& f, int32_t& size) {
  size = 0;
  const uint16_t status = CheckRecordFile(f, false);
  if (status != kOk) return status;
  struct stat st;
  if (fstat(f.fd, &st) != 0) return StatusOfErrno(errno);
  const off_t records = st.st_size / f.recSize;
  size = records > INT32_MAX ? INT32_MAX : static_cast<int32_t>(records);
  return kOk;
}

uint16_t BlockRead(File& f, void* buf, int count, int& done) {
  done = 0;
  uint16_t status = CheckRecordFile(f, false);
  if (status != kOk || count <= 0) return status;
  size_t got;
  status = ReadUpTo(f, buf, static_cast<size_t>(count) * f.recSize, got);
  done = static_cast<int>(got / f.recSize);
  return status;
}

}  // namespace dos
