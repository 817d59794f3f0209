// Text files: lines end at CR, CR LF or a lone LF; a Ctrl-Z ends the text;
// lines are written with CR LF.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/dos/dos_internal.h"

namespace dos {

using namespace internal;

namespace {

constexpr uint8_t kCtrlZ = 26;
constexpr int kAppendLook = 128;

// The next byte without taking it, or -1 at the physical end.
uint16_t Peek(File& f, int& c) {
  if (f.bufPos >= f.bufLen) {
    ssize_t n;
    do n = read(f.fd, f.buf, sizeof f.buf);
    while (n < 0 && errno == EINTR);
    if (n < 0) {
      c = -1;
      return kDiskReadError;
    }
    f.bufPos = 0;
    f.bufLen = static_cast<int>(n);
    if (n == 0) {
      c = -1;
      return kOk;
    }
  }
  c = f.buf[f.bufPos];
  return kOk;
}

// Cuts the file at the first Ctrl-Z among its last 128 bytes.
uint16_t CutAtCtrlZ(int fd) {
  struct stat st;
  if (fstat(fd, &st) != 0) return StatusOfErrno(errno);
  const off_t from = st.st_size > kAppendLook ? st.st_size - kAppendLook : 0;
  uint8_t tail[kAppendLook];
  const ssize_t n = pread(fd, tail, static_cast<size_t>(st.st_size - from), from);
  if (n < 0) return kDiskReadError;
  const void* z = std::memchr(tail, kCtrlZ, static_cast<size_t>(n));
  if (z != nullptr && ftruncate(fd, from + (static_cast<const uint8_t*>(z) - tail)) != 0)
    return StatusOfErrno(errno);
  return kOk;
}

}  // namespace

uint16_t TextCreate(File& f, std::string_view path) { return OpenCreated(f, path, kTextOut, 1); }

uint16_t TextOpenRead(File& f, std::string_view path) { return OpenExisting(f, path, false, kTextIn, 1); }

uint16_t TextOpenAppend(File& f, std::string_view path) {
  uint16_t status = OpenExisting(f, path, true, kTextOut, 1);
  if (status != kOk) return status;
  status = CutAtCtrlZ(f.fd);
  off_t end = -1;
  if (status == kOk && (end = lseek(f.fd, 0, SEEK_END)) < 0) status = StatusOfErrno(errno);
  // A last line without its line end gets one, so that the first line
  // appended starts a line of its own instead of running on into it.
  uint8_t last = '\n';
  if (status == kOk && end > 0 && pread(f.fd, &last, 1, end - 1) != 1) status = kDiskReadError;
  if (status == kOk && last != '\n' && last != '\r') status = WriteAll(f, "\r\n", 2);
  if (status != kOk) Abandon(f);
  return status;
}

uint16_t TextReadLine(File& f, char* out, int max, int& len) {
  len = 0;
  if (f.kind == kClosed) return kFileNotOpen;
  if (f.kind != kTextIn) return kFileNotOpenForInput;
  if (f.ctrlZ) return kOk;
  for (;;) {
    int c;
    uint16_t status = Peek(f, c);
    if (status != kOk || c < 0) return status;
    if (c == kCtrlZ) {
      f.ctrlZ = true;
      return kOk;
    }
    ++f.bufPos;
    if (c == '\n') return kOk;
    if (c == '\r') {
      status = Peek(f, c);
      if (status == kOk && c == '\n') ++f.bufPos;
      return status;
    }
    if (len < max) out[len++] = static_cast<char>(c);
  }
}

uint16_t TextWriteLine(File& f, std::string_view line) {
  if (f.kind == kClosed) return kFileNotOpen;
  if (f.kind != kTextOut) return kFileNotOpenForOutput;
  if (f.failed) return kDiskWriteError;
  const auto put = [&f](std::string_view s) -> uint16_t {
    while (!s.empty()) {
      if (f.bufLen == static_cast<int>(sizeof f.buf)) {
        f.bufLen = 0;
        const uint16_t status = WriteAll(f, f.buf, sizeof f.buf);
        if (status != kOk) return status;
      }
      const size_t n = std::min(s.size(), sizeof f.buf - static_cast<size_t>(f.bufLen));
      std::memcpy(f.buf + f.bufLen, s.data(), n);
      f.bufLen += static_cast<int>(n);
      s.remove_prefix(n);
    }
    return kOk;
  };
  const uint16_t status = put(line);
  return status != kOk ? status : put("\r\n");
}

bool TextEof(File& f) {
  if (f.kind != kTextIn || f.ctrlZ) return true;
  int c;
  if (Peek(f, c) != kOk || c < 0) return true;
  if (c == kCtrlZ) f.ctrlZ = true;
  return f.ctrlZ;
}

}  // namespace dos
