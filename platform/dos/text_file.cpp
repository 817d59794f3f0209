// Text files: lines end at CR, CR LF or a lone LF; a Ctrl-Z ends the text;
// lines are written with CR LF unless the caller sets another line end.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/dos/dos_internal.h"

namespace dos {

using namespace internal;

namespace {

constexpr int kAppendLook = 128;

// The next byte without taking it, or -1 at the physical end.
uint16_t Peek(File& f, int& c) {
  if (f.fd < 0) {  // a list that does not exist reads as empty
    c = -1;
    return kOk;
  }
  if (f.bufPos >= f.bufLen) {
    ssize_t n;
    do n = read(f.fd, f.buf, sizeof f.buf);
    while (n < 0 && errno == EINTR);
    if (n < 0) {
      c = -1;
      return kReadFault;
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

// Takes the line end of the text's last line, found among its last 128
// bytes, as the one of the lines appended: LF alone stays LF alone.
uint16_t TakeLastLineEnd(File& f, off_t end) {
  const off_t from = end > kAppendLook ? end - kAppendLook : 0;
  uint8_t tail[kAppendLook];
  const ssize_t n = pread(f.fd, tail, static_cast<size_t>(end - from), from);
  if (n < 0) return kReadFault;
  for (ssize_t i = n - 1; i >= 0; --i) {
    if (tail[i] != '\n') continue;
    if (i > 0 ? tail[i - 1] != '\r' : from == 0) TextSetLineEnd(f, "\n");
    break;
  }
  return kOk;
}

// Reads one line up to its line end, giving each run of its bytes to `take`
// and the line end's bytes to `ended`.
template <typename Take>
uint16_t ReadLineWith(File& f, Take&& take, std::string* ended) {
  if (f.kind == kClosed) return kFileNotOpen;
  if (f.kind != kTextIn) return kFileNotOpenForInput;
  if (f.ctrlZ) return kOk;
  for (;;) {
    int c;
    uint16_t status = Peek(f, c);
    if (status != kOk || c < 0) return status;
    // The bytes of the line up to its end in the buffer go in one run.
    const uint8_t* start = f.buf + f.bufPos;
    const uint8_t* stop = start;
    const uint8_t* last = f.buf + f.bufLen;
    // Eight bytes a step while none of them is below 27: LF, CR and Ctrl-Z
    // are 10, 13 and 26, and most of a line's bytes are text. (w minus 27
    // in each byte) & ~w sets a byte's high bit only when a byte is below.
    constexpr uint64_t kOnes = 0x0101010101010101u;
    for (uint64_t w; last - stop >= 8; stop += 8) {
      std::memcpy(&w, stop, 8);
      if (((w - 27 * kOnes) & ~w & 0x80 * kOnes) != 0) break;
    }
    while (stop < last && *stop != '\n' && *stop != '\r' && *stop != kCtrlZ) ++stop;
    if (stop > start) {
      take(reinterpret_cast<const char*>(start), static_cast<size_t>(stop - start));
      f.bufPos += static_cast<int>(stop - start);
      continue;
    }
    if (c == kCtrlZ) {
      f.ctrlZ = true;
      return kOk;
    }
    ++f.bufPos;
    if (ended != nullptr) ended->assign(1, static_cast<char>(c));
    if (c == '\n') return kOk;
    status = Peek(f, c);
    if (status == kOk && c == '\n') {
      ++f.bufPos;
      if (ended != nullptr) ended->push_back('\n');
    }
    return status;
  }
}

}  // namespace

namespace internal {

uint16_t FlushInserted(File& f) {
  if (f.inserted.empty()) return kOk;
  const size_t at = static_cast<size_t>(f.insertAt);
  std::string bytes;
  bytes.reserve(f.text.size() + f.inserted.size());
  bytes.append(f.text, 0, at);
  bytes += f.inserted;
  bytes.append(f.text, at);
  File out;
  uint16_t status = OpenCreatedAt(out, f.hostPath, kTextOut, 1);
  if (status == kOk) {
    status = WriteAll(out, bytes.data(), bytes.size());
    const uint16_t closed = Close(out);  // discards the new file after a failed write
    if (status == kOk) status = closed;
  }
  if (status == kOk) {
    f.text = std::move(bytes);
    f.insertAt += static_cast<int64_t>(f.inserted.size());
  }
  f.inserted.clear();
  return status;
}

}  // namespace internal

int64_t TextFileSize(const File& f) {
  struct stat st;
  return f.kind != kClosed && fstat(f.fd, &st) == 0 ? static_cast<int64_t>(st.st_size) : 0;
}

uint16_t TextCreate(File& f, std::string_view path) { return OpenCreated(f, path, kTextOut, 1); }

uint16_t TextOpenRead(File& f, std::string_view path) { return OpenExisting(f, path, false, kTextIn, 1); }

uint16_t TextOpenAppend(File& f, std::string_view path) {
  uint16_t status = OpenExisting(f, path, true, kTextOut, 1);
  if (status != kOk) return status;
  f.text.clear();
  status = ReadFrom(f.fd, 0, f.text);
  const size_t ctrlZ = f.text.find(static_cast<char>(kCtrlZ));
  const off_t end = static_cast<off_t>(ctrlZ == std::string::npos ? f.text.size() : ctrlZ);
  if (status == kOk) status = TakeLastLineEnd(f, end);
  // A last line without its line end gets one, so that the first line
  // appended starts a line of its own instead of running on into it.
  const bool lastLineOpen = end > 0 && f.text[end - 1] != '\n' && f.text[end - 1] != '\r';
  if (ctrlZ != std::string::npos) {
    // The lines go in before the Ctrl-Z: the file is written anew with them.
    f.insertAt = end;
    if (lastLineOpen) f.inserted.assign(f.lineEnd, f.lineEndLen);
  } else {
    f.text.clear();
    f.appendedEnd = end;
    if (status == kOk && lseek(f.fd, 0, SEEK_END) < 0) status = StatusOfErrno(errno);
    if (status == kOk && lastLineOpen) {
      status = WriteAll(f, f.lineEnd, f.lineEndLen);
      f.appendedEnd += f.lineEndLen;
    }
  }
  if (status != kOk) {
    Abandon(f);
    return status;
  }
  return kOk;
}

uint16_t TextReadLine(File& f, char* out, int max, int& len) {
  len = 0;
  return ReadLineWith(
      f,
      [&](const char* run, size_t n) {
        const size_t room = static_cast<size_t>(max - len);
        const size_t kept = n < room ? n : room;
        std::memcpy(out + len, run, kept);
        len += static_cast<int>(kept);
      },
      nullptr);
}

uint16_t TextReadLine(File& f, std::string& line, std::string& end) {
  line.clear();
  end.clear();
  return ReadLineWith(
      f, [&](const char* run, size_t n) { line.append(run, n); }, &end);
}

uint16_t TextReadRest(File& f, std::string& rest) {
  rest.clear();
  if (f.kind == kClosed) return kFileNotOpen;
  if (f.kind != kTextIn) return kFileNotOpenForInput;
  if (!TextEof(f) || !f.ctrlZ) return kOk;
  for (;;) {
    rest.append(reinterpret_cast<const char*>(f.buf + f.bufPos), static_cast<size_t>(f.bufLen - f.bufPos));
    f.bufPos = f.bufLen;
    int c;
    const uint16_t status = Peek(f, c);
    if (status != kOk || c < 0) return status;
  }
}

uint16_t TextReadWhole(File& f, std::string& bytes) {
  bytes.clear();
  if (f.kind == kClosed) return kFileNotOpen;
  if (f.kind != kTextIn) return kFileNotOpenForInput;
  bytes.assign(reinterpret_cast<const char*>(f.buf + f.bufPos), static_cast<size_t>(f.bufLen - f.bufPos));
  f.bufPos = f.bufLen;
  if (f.fd < 0) return kOk;
  const off_t at = lseek(f.fd, 0, SEEK_CUR);
  if (at < 0) return StatusOfErrno(errno);
  const uint16_t status = ReadFrom(f.fd, static_cast<size_t>(at), bytes);
  if (status == kOk) lseek(f.fd, 0, SEEK_END);
  return status;
}

void TextSetLineEnd(File& f, std::string_view end) {
  f.lineEndLen = static_cast<uint8_t>(end.size() < 2 ? end.size() : 2);
  std::memcpy(f.lineEnd, end.data(), f.lineEndLen);
}

uint16_t TextWrite(File& f, std::string_view bytes) {
  if (f.kind == kClosed) return kFileNotOpen;
  if (f.kind != kTextOut) return kFileNotOpenForOutput;
  if (f.failed) return kDiskWriteError;
  if (f.insertAt >= 0) {
    f.inserted += bytes;
    return kOk;
  }
  // What does not fit the buffer goes out in one write, after what the
  // buffer holds.
  if (f.bufLen + bytes.size() > sizeof f.buf) {
    const int held = f.bufLen;
    f.bufLen = 0;
    const uint16_t status = WriteAll(f, f.buf, static_cast<size_t>(held));
    if (status != kOk) return status;
    if (bytes.size() >= sizeof f.buf) return WriteAll(f, bytes.data(), bytes.size());
  }
  while (!bytes.empty()) {
    if (f.bufLen == static_cast<int>(sizeof f.buf)) {
      f.bufLen = 0;
      const uint16_t status = WriteAll(f, f.buf, sizeof f.buf);
      if (status != kOk) return status;
    }
    const size_t n = std::min(bytes.size(), sizeof f.buf - static_cast<size_t>(f.bufLen));
    std::memcpy(f.buf + f.bufLen, bytes.data(), n);
    f.bufLen += static_cast<int>(n);
    bytes.remove_prefix(n);
  }
  return kOk;
}

uint16_t TextWriteLine(File& f, std::string_view line) {
  const uint16_t status = TextWrite(f, line);
  return status != kOk ? status : TextWrite(f, std::string_view(f.lineEnd, f.lineEndLen));
}

uint16_t TextFlush(File& f) {
  if (f.kind == kClosed) return kFileNotOpen;
  if (f.kind != kTextOut) return kFileNotOpenForOutput;
  if (f.insertAt >= 0) return FlushInserted(f);
  const int n = f.bufLen;
  f.bufLen = 0;
  uint16_t status = f.failed ? kDiskWriteError : WriteAll(f, f.buf, static_cast<size_t>(n));
  if (f.appendedEnd < 0) return status;  // a created file: discarded at the close
  if (status == kOk) {
    f.appendedEnd = lseek(f.fd, 0, SEEK_CUR);
    return kOk;
  }
  // Cut back to the lines written before; later lines may still go in.
  ChangePoint();
  if (ftruncate(f.fd, f.appendedEnd) == 0 && lseek(f.fd, 0, SEEK_END) >= 0) f.failed = false;
  return status;
}

bool TextEof(File& f) {
  if (f.kind != kTextIn || f.ctrlZ) return true;
  int c;
  if (Peek(f, c) != kOk || c < 0) return true;
  if (c == kCtrlZ) f.ctrlZ = true;
  return f.ctrlZ;
}

}  // namespace dos
