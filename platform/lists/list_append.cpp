// Appending lines to a list other programs may write at the same moment:
// in place with O_APPEND, one write for all the lines; before a Ctrl-Z by
// writing the list anew from its bytes as they are; or as a new list.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/lists/list_internal.h"

namespace lists {

using namespace internal;

namespace {

// Ends a temporary: removed unless it took the list's place.
void DropTemp(int fd, const char* temp) {
  if (UnregisterCreated(fd, temp)) unlink(temp);
  close(fd);
}

// Writes out through a new temporary beside the list (the held one, or
// none for a new list) and puts it in the list's place.
uint16_t WriteAnew(HeldList& h, const ListTarget& t, std::string_view out, ListWriteReport& report,
                   const ListWait& wait) {
  char temp[kHostMax];
  const int fd = CreateTemp(t.real, temp);
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? kPathNotFound : WriteStatusOfErrno(errno);
  RegisterCreated(fd, temp);
  // Only a last line left open by another since the list was read is waited for.
  const uint16_t status = RewriteHeld(h, t, fd, temp, {out}, report, wait, h.Bytes().size());
  DropTemp(fd, temp);
  return status;
}

// What others appended to the held list since it was read, taken in,
// until it stays as read; while another writer has it open it is waited
// for (kListBusy when the wait gives up), and a line still being written
// gets a moment to end. kStartAgain when a Ctrl-Z came or it was cut short.
uint16_t TakeGrowth(HeldList& h, ListForm& form, ListWaiter& waiter, size_t ownEnd) {
  for (bool waited = false;;) {
    std::string more;
    if (ReadFrom(h.fd, h.Bytes().size(), more) != kOk) return kReadFault;
    h.Add(more);
    form.Extend(more);
    if (form.hasCtrlZ) return kStartAgain;  // a Ctrl-Z came: the lines go before it
    if (!more.empty()) continue;
    struct stat st;
    if (fstat(h.fd, &st) != 0 || static_cast<size_t>(st.st_size) < h.Bytes().size())
      return kStartAgain;  // cut short by another: read it again
    if (static_cast<size_t>(st.st_size) > h.Bytes().size()) continue;
    if (waiter.Busy(h.fd, ownEnd)) {
      if (!waiter.Step()) return kListBusy;
      continue;
    }
    // A CR alone at the end may be the first half of another's CR LF.
    if (waited || (!form.LastLineOpen() && !form.LastCrUnfinished())) return kOk;
    waited = true;
    ChangeWatch(h.fd).Wait(kSettleMs);
  }
}

// Appends in place: the held list (shared lock) gets the lines in one
// write with O_APPEND. kStartAgain when the name holds another file now.
// The busy wait comes before the list is opened for writing, as this
// process's own descriptor would make it look held.
uint16_t AppendInPlace(HeldList& h, const ListTarget& t, ListForm& form,
                       const std::vector<std::string>& lines, ListWriteReport& report, const ListWait& wait) {
  if (IsReadOnly(h.st)) return kAccessDenied;
  ListWaiter waiter(wait, t.name);
  const size_t ownEnd = h.Bytes().size();
  uint16_t status = TakeGrowth(h, form, waiter, ownEnd);
  if (status != kOk) return status;
  const int fd = open(t.real, O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? kStartAgain : StatusOfErrno(errno);
  struct stat st;
  if (fstat(fd, &st) != 0 || st.st_dev != h.st.st_dev || st.st_ino != h.st.st_ino) {
    close(fd);
    return kStartAgain;
  }
  // Another program wrote since the wait: it starts again.
  if (static_cast<size_t>(st.st_size) != h.Bytes().size()) {
    close(fd);
    return kStartAgain;
  }
  if (form.Lines() + static_cast<int64_t>(lines.size()) > kMaxListLines) {
    close(fd);
    return kListFull;
  }
  const std::string bytes = LineBytes(form, lines);
  // The room is taken first, so that a full disk leaves no part of a line.
  ChangePoint();
  if (DiskFull() || (fallocate(fd, FALLOC_FL_KEEP_SIZE, st.st_size, static_cast<off_t>(bytes.size())) != 0 &&
                     errno != EOPNOTSUPP && errno != ENOSYS)) {
    const int err = errno;
    close(fd);
    return WriteStatusOfErrno(err);
  }
  ChangePoint();
  ssize_t w;
  do w = DiskFull() ? -1 : write(fd, bytes.data(), bytes.size());
  while (w < 0 && errno == EINTR);
  if (w != static_cast<ssize_t>(bytes.size())) {
    const int err = w < 0 ? errno : ENOSPC;
    // Part of them went out: cut back to the end before them, unless
    // another program has written after them since.
    struct stat now;
    if (w > 0 && fstat(fd, &now) == 0 && now.st_size == st.st_size + w) {
      ChangePoint();
      if (ftruncate(fd, st.st_size) != 0) errno = 0;
    }
    close(fd);
    return WriteStatusOfErrno(err);
  }
  ChangePoint();
  const bool synced = fsync(fd) == 0;
  close(fd);
  if (!synced) return kDiskWriteError;
  report.written = true;
  report.lines = static_cast<int32_t>(form.Lines() + static_cast<int64_t>(lines.size()));
  return kOk;
}

// Rebuilds the held list (exclusive lock) with the lines before its first
// Ctrl-Z, which stays with all that follows it after them.
uint16_t InsertBeforeCtrlZ(HeldList& h, const ListTarget& t, const ListForm& form,
                           const std::vector<std::string>& lines, ListWriteReport& report,
                           const ListWait& wait) {
  if (form.Lines() + static_cast<int64_t>(lines.size()) > kMaxListLines) return kListFull;
  char probe[kHostMax];
  std::strcpy(probe, t.real);
  const uint16_t status = ReplacedFile(probe);
  if (status != kOk) return status;
  const std::string out = WithLines(h.Bytes(), form, lines);
  report.lines = static_cast<int32_t>(form.Lines() + static_cast<int64_t>(lines.size()));
  return WriteAnew(h, t, out, report, wait);
}

}  // namespace

uint16_t AppendListLines(std::string_view path, const std::vector<std::string>& lines,
                         ListWriteReport& report, const ListWait& wait, const NewList& made) {
  report = ListWriteReport{};
  if (lines.empty()) return kOk;
  if (static_cast<int64_t>(lines.size()) > kMaxListLines) return kListFull;
  int lockOperation = LOCK_SH;
  for (StartsAgain starts; starts.Next();) {
    ListTarget t;
    uint16_t status = ResolveList(path, t);
    if (status != kOk) return status;
    t.newMode = made.mode;
    HeldList h;
    if (!t.absent) status = HoldList(t.real, lockOperation, h, t.absent);
    if (status != kOk) return status;
    ListForm form = FormOf(h.Bytes());
    report.lineEnd = form.lineEnd;
    if (t.absent) {
      report.lines = static_cast<int32_t>(lines.size());
      status = WriteAnew(h, t, LineBytes(form, lines), report, wait);
    } else if (!form.hasCtrlZ) {
      status = AppendInPlace(h, t, form, lines, report, wait);
    } else if (lockOperation != LOCK_EX) {
      lockOperation = LOCK_EX;  // the list is written anew: no other zub writes it meanwhile
      status = kStartAgain;
    } else {
      status = InsertBeforeCtrlZ(h, t, form, lines, report, wait);
    }
    if (status != kStartAgain) return status;
    report = ListWriteReport{};
  }
  return kLockViolation;
}

}  // namespace lists
