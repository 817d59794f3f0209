// Finding a description list by its name, opening it for reading without
// ever making one, and the form and line count of its bytes.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/lists/list_internal.h"
#include "platform/lists/lists.h"

namespace lists::internal {

using namespace dos;
using namespace dos::internal;

namespace {

constexpr char kCtrlZ = 26;

}  // namespace

uint16_t FindList(std::string_view path, char* host, bool& absent) {
  absent = false;
  ParentDir p;
  const uint16_t status = ResolveParent(path, p);
  if (status != kOk) return status;
  if (p.last[0] == '\0' || !IsDosName(p.last)) return kPathNotFound;
  struct stat dir;
  if (!ParentIsDirectory(p, dir)) return kPathNotFound;
  char found[256];
  const uint16_t look = FindInDir(p.dir, p.last, found, &dir);
  // The directory is there: one that cannot be read cannot be searched.
  if (look == kPathNotFound) return kDirectoryUnreadable;
  if (look == kFileNotFound) {
    absent = true;
    std::strcpy(found, p.last);
  } else if (look != kOk) {
    return look;
  }
  return JoinPath(host, p.dir, found) ? kOk : kPathNotFound;
}

uint16_t ResolveList(std::string_view path, ListTarget& t) {
  uint16_t status = FindList(path, t.name, t.absent);
  if (status != kOk) return status;
  std::strcpy(t.real, t.name);
  if (t.absent) return kOk;
  struct stat st;
  if (lstat(t.name, &st) != 0) {
    if (errno != ENOENT) return StatusOfErrno(errno);
    t.absent = true;  // gone since the search
    return kOk;
  }
  if (S_ISLNK(st.st_mode)) {
    status = CheckLinkRule(t.name);
    if (status == kUnsafeLink) return status;
    char real[PATH_MAX];
    if (realpath(t.name, real) == nullptr || std::strlen(real) >= static_cast<size_t>(kHostMax))
      return kNotRegularFile;  // a link to nothing is never followed to make a file there
    std::strcpy(t.real, real);
    if (stat(t.real, &st) != 0) return kNotRegularFile;
  }
  return S_ISREG(st.st_mode) ? kOk : kNotRegularFile;
}

size_t LineCounter::Feed(std::string_view piece) {
  if (stopped) return std::string_view::npos;
  // A CR, an LF and a CR LF each end a line. Counted by whole runs of the
  // text (a list of megabytes a byte at a time took milliseconds): every CR
  // and every LF, less each LF that comes right after a CR.
  const size_t z = piece.find(kCtrlZ);
  stopped = z != std::string_view::npos;
  const std::string_view text = piece.substr(0, z);
  if (text.empty()) return z;
  int64_t ends = std::count(text.begin(), text.end(), '\n');
  if (afterCr && text.front() == '\n') --ends;
  for (size_t cr = text.find('\r'); cr != std::string_view::npos; cr = text.find('\r', cr + 1)) {
    ++ends;
    if (cr + 1 < text.size() && text[cr + 1] == '\n') --ends;
  }
  ended += ends;
  afterCr = text.back() == '\r';
  open = text.back() != '\r' && text.back() != '\n';
  return z;
}

void ListForm::Extend(std::string_view more) {
  if (hasCtrlZ) return;
  const bool firstLine = count.ended == 0;
  const size_t z = count.Feed(more);
  const std::string_view text = more.substr(0, z);
  hasCtrlZ = z != std::string_view::npos;
  textEnd += text.size();
  // The first line end decides the line end of lines added; a CR that
  // ended the bytes seen so far may be the start of a CR LF.
  if (crAtEnd && !text.empty()) lineEnd = text[0] == '\n' ? "\r\n" : "\r";
  crAtEnd = false;
  if (!firstLine) return;
  const size_t first = text.find_first_of("\r\n");
  if (first == std::string_view::npos) return;
  if (text[first] == '\n') {
    lineEnd = "\n";
  } else {
    lineEnd = first + 1 < text.size() && text[first + 1] == '\n' ? "\r\n" : "\r";
    crAtEnd = first + 1 == text.size() && !hasCtrlZ;
  }
}

ListForm FormOf(std::string_view bytes) {
  ListForm form;
  form.Extend(bytes);
  return form;
}

std::string LineBytes(const ListForm& form, const std::vector<std::string>& lines) {
  std::string bytes;
  if (form.LastLineOpen()) bytes += form.lineEnd;
  if (form.LastCrUnfinished()) bytes += '\n';
  for (const std::string& line : lines) {
    bytes += line;
    bytes += form.lineEnd;
  }
  return bytes;
}

std::string WithLines(std::string_view bytes, const ListForm& form, const std::vector<std::string>& lines) {
  std::string out(bytes.substr(0, form.textEnd));
  out += LineBytes(form, lines);
  out += bytes.substr(form.textEnd);
  return out;
}

}  // namespace lists::internal

namespace lists {

using namespace dos;
using namespace dos::internal;

using namespace internal;

uint16_t TextOpenList(File& f, std::string_view path, bool& absent) {
  if (f.kind != kClosed) Close(f);
  char host[kHostMax];
  const uint16_t status = FindList(path, host, absent);
  if (status != kOk) return status;
  if (absent) {
    // Reads as an empty text: no descriptor, nothing on disk.
    StartFile(f, -1, kTextIn, 1, host);
    return kOk;
  }
  struct stat st;
  if (stat(host, &st) != 0) return errno == ENOENT || errno == ELOOP ? kNotRegularFile : StatusOfErrno(errno);
  if (!S_ISREG(st.st_mode)) return kNotRegularFile;
  const int fd = OpenRegular(host, O_RDONLY);
  if (fd < 0) return StatusOfErrno(errno);
  StartFile(f, fd, kTextIn, 1, host);
  return kOk;
}

namespace {

// The list's file, found for a count: kOk with its Linux path and status;
// absent when there is none.
uint16_t FindForCount(std::string_view path, char* host, struct stat& st, bool& absent) {
  absent = false;
  const uint16_t status = FindList(path, host, absent);
  if (status != kOk || absent) return status;
  if (stat(host, &st) != 0) return errno == ENOENT || errno == ELOOP ? kNotRegularFile : StatusOfErrno(errno);
  return S_ISREG(st.st_mode) ? kOk : kNotRegularFile;
}

}  // namespace

uint16_t ListHasRoomFor(std::string_view path, int32_t more, bool& room, ListLinesSeen& seen) {
  room = true;
  if (!seen.known) {
    char host[kHostMax];
    struct stat st;
    bool absent = false;
    const uint16_t status = FindForCount(path, host, st, absent);
    if (status != kOk) return status;
    seen.known = true;
    seen.counted = absent;
    seen.lines = absent ? 0 : static_cast<int32_t>(std::min<off_t>(st.st_size, INT32_MAX));
  }
  // Every line takes a byte at least: a list of few bytes has few lines.
  if (seen.lines + int64_t{more} <= kMaxListLines) return kOk;
  if (!seen.counted) {
    const uint16_t counted = CountListLines(path, seen.lines);
    if (counted != kOk) {
      seen.known = false;
      return counted;
    }
    seen.counted = true;
  }
  room = seen.lines + int64_t{more} <= kMaxListLines;
  return kOk;
}

uint16_t ListLooks(std::string_view path, std::string& diskName, uint32_t& mode) {
  char host[kHostMax];
  struct stat st;
  bool absent = false;
  const uint16_t status = FindForCount(path, host, st, absent);
  if (status != kOk) return status;
  if (absent) return kFileNotFound;
  const char* slash = std::strrchr(host, '/');
  diskName = slash == nullptr ? host : slash + 1;
  mode = static_cast<uint32_t>(st.st_mode & 0777);
  return kOk;
}

uint16_t CountListLines(std::string_view path, int32_t& lines) {
  lines = 0;
  char host[kHostMax];
  struct stat st;
  bool absent = false;
  const uint16_t status = FindForCount(path, host, st, absent);
  if (status != kOk || absent) return status;
  const int fd = OpenRegular(host, O_RDONLY);
  if (fd < 0) return StatusOfErrno(errno);
  LineCounter count;
  static char block[64 * 1024];
  uint16_t result = kOk;
  while (!count.stopped) {
    const ssize_t n = read(fd, block, sizeof block);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) result = kReadFault;
    if (n <= 0) break;
    count.Feed(std::string_view(block, static_cast<size_t>(n)));
  }
  close(fd);
  const int64_t total = count.Lines();
  lines = total > INT32_MAX ? INT32_MAX : static_cast<int32_t>(total);
  return result;
}

}  // namespace lists
