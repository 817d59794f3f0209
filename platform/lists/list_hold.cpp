// Holding a list locked while it is written anew, and carrying over what
// other programs append to the old file meanwhile: before the rename into
// the new file, and after it from the old file until no more comes.
#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "platform/lists/list_internal.h"
#include "platform/lists/lists.h"

namespace lists::internal {

using namespace dos;
using namespace dos::internal;

namespace {

// The most room the rewrite leaves taken past the end of a list.
constexpr uint64_t kRoomKeptPastEnd = 64 * 1024;

// After the rename, where it cannot be learnt whether a writer still has
// the old file open, it is watched this long at the most.
constexpr int kCarryLimitMs = 1000;

// Writes all of the pieces one after another from offset 0, as many at a
// time as one call takes.
uint16_t PutPieces(int fd, const std::vector<std::string_view>& pieces) {
  std::vector<iovec> left;
  for (const std::string_view p : pieces)
    if (!p.empty()) left.push_back({const_cast<char*>(p.data()), p.size()});
  off_t at = 0;
  for (size_t first = 0; first < left.size();) {
    ChangePoint();
    const int count = static_cast<int>(std::min<size_t>(left.size() - first, IOV_MAX));
    const ssize_t w = DiskFull() ? -1 : pwritev(fd, left.data() + first, count, at);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return w < 0 ? WriteStatusOfErrno(errno) : kDiskFull;
    at += w;
    // Past the pieces written whole; into the one written in part.
    for (auto done = static_cast<size_t>(w); done > 0;) {
      iovec& v = left[first];
      const size_t n = std::min(done, v.iov_len);
      v.iov_base = static_cast<char*>(v.iov_base) + n;
      v.iov_len -= n;
      done -= n;
      if (v.iov_len == 0) ++first;
    }
  }
  return kOk;
}

// Writes all of bytes at offset.
uint16_t PutAt(int fd, std::string_view bytes, off_t at) {
  while (!bytes.empty()) {
    ChangePoint();
    const ssize_t w = DiskFull() ? -1 : pwrite(fd, bytes.data(), bytes.size(), at);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return w < 0 ? WriteStatusOfErrno(errno) : kDiskFull;
    bytes.remove_prefix(static_cast<size_t>(w));
    at += w;
  }
  return kOk;
}

bool EndsLine(std::string_view bytes) {
  return !bytes.empty() && (bytes.back() == '\n' || bytes.back() == '\r');
}

// How much of pending is whole lines: up to its last line end, but not a
// CR at its very end, whose LF may still come.
size_t WholeLines(std::string_view pending) {
  size_t pos = pending.find_last_of("\r\n");
  if (pos == std::string_view::npos) return 0;
  if (pending[pos] == '\r' && pos + 1 == pending.size()) {
    if (pos == 0) return 0;
    pos = pending.find_last_of("\r\n", pos - 1);
    if (pos == std::string_view::npos) return 0;
  }
  return pos + 1;
}

// Appends to the new list (open with O_APPEND) the whole lines of pending,
// or all of it, each lot in one write so that no other program's line can
// come into the middle of one.
uint16_t PutCarried(int fd, std::string& pending, bool all) {
  const size_t n = all ? pending.size() : WholeLines(pending);
  size_t done = 0;
  while (done < n) {
    ChangePoint();
    const ssize_t w = DiskFull() ? -1 : write(fd, pending.data() + done, n - done);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      pending.erase(0, done);
      return w < 0 ? WriteStatusOfErrno(errno) : kDiskFull;
    }
    done += static_cast<size_t>(w);
  }
  pending.erase(0, n);
  return kOk;
}

// The bytes appended to the held file since it was read, added to its
// bytes; kStartAgain when it is shorter than read (changed otherwise).
uint16_t Growth(HeldList& h, std::string& growth) {
  growth.clear();
  struct stat st;
  if (fstat(h.fd, &st) != 0) return StatusOfErrno(errno);
  if (static_cast<size_t>(st.st_size) < h.Bytes().size()) return kStartAgain;
  const uint16_t status = ReadFrom(h.fd, h.Bytes().size(), growth);
  h.Add(growth);
  return status;
}

// Before the rename: every byte appended to the old file goes into the new
// one at `end`; the old file must still hold what was read, at its name.
// Waits meanwhile while the list is busy (kListBusy when the wait gives up).
uint16_t CarryBeforeRename(HeldList& h, const ListTarget& t, int tempFd, size_t& end, ChangeWatch& watch,
                           ListWriteReport& report, ListWaiter& waiter, size_t ownEnd) {
  bool waited = false;
  for (;;) {
    std::string growth;
    uint16_t status = Growth(h, growth);
    if (status == kOk && !growth.empty()) {
      status = PutAt(tempFd, growth, static_cast<off_t>(end));
      end += growth.size();
      report.carried += static_cast<int64_t>(growth.size());
      if (status == kOk) continue;
    }
    if (status != kOk) return status;
    // A last line may be half written: its writer gets a moment to end it,
    // so that no line of another comes into it after the rename.
    if (!waited && !h.Bytes().empty() && !EndsLine(h.Bytes())) {
      waited = true;
      watch.Changed();  // the writes seen so far are read already
      if (watch.Wait(kSettleMs)) continue;
    }
    // Never renamed while another writer has the old file open, or while
    // another program's last line is unfinished.
    if (waiter.Busy(h.fd, ownEnd)) {
      if (!waiter.Step()) return kListBusy;
      continue;
    }
    // A file that got no write since before it was read holds what was
    // read; else it is read again, whole, to be sure.
    if (watch.Changed()) {
      std::string again;
      status = ReadFrom(h.fd, 0, again);
      if (status != kOk) return status;
      const std::string_view before = h.Bytes();
      if (again.size() > before.size() && again.compare(0, before.size(), before) == 0) continue;
      if (again != before) return kStartAgain;
    }
    struct stat named;
    if (stat(t.real, &named) != 0 || named.st_dev != h.st.st_dev || named.st_ino != h.st.st_ino)
      return kStartAgain;
    return kOk;
  }
}

// After the rename: a program that opened the old file before it may still
// append there. Its bytes follow into the new list, whole lines at a time,
// until no process has the old file open for writing (or the wait gives
// up); where that cannot be learnt, until it stays quiet.
uint16_t CarryAfterRename(HeldList& h, const ListTarget& t, int tempFd, ChangeWatch& watch,
                          ListWriteReport& report, ListWaiter& waiter) {
  fcntl(tempFd, F_SETFL, fcntl(tempFd, F_GETFL) | O_APPEND);
  std::string pending;
  uint16_t status = kOk;
  const int64_t deadline = NowMs() + kCarryLimitMs;
  watch.Changed();  // from here on a write is one after the rename
  for (bool last = false; status == kOk;) {
    std::string growth;
    if (ReadFrom(h.fd, h.Bytes().size(), growth) != kOk) break;
    h.Add(growth);
    pending += growth;
    report.carriedAfterRename += static_cast<int64_t>(growth.size());
    status = PutCarried(tempFd, pending, false);
    if (last) break;
    if (!growth.empty()) continue;
    bool known = false;
    if (waiter.WriterOpen(h.fd, known)) {
      last = !waiter.Step();
    } else {
      last = known || NowMs() >= deadline || !watch.Wait(kSettleMs) || !watch.Watches();
    }
  }
  if (status == kOk) status = PutCarried(tempFd, pending, true);
  if (status == kOk) return kOk;
  // No room for them in the list: the lines go to a backup copy instead.
  report.keptStatus = WriteBackupCopyHost(t.real, pending, report.keptName);
  return report.keptStatus == kOk ? kOk : status;
}

}  // namespace

int64_t NowMs() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

namespace {

// One notice instance serves every watch on a list: giving back an instance
// of its own costs up to 15 ms (the kernel waits until no reader of it may
// be left), a watch on a lasting one some microseconds. The watches alive
// get the notices for them from whichever of them reads the instance.
struct ListNotices {
  int fd = -1;
  pid_t owner = 0;  // a forked child makes its own
  std::vector<ChangeWatch*> live;
};

ListNotices& Notices() {
  static ListNotices notices;
  if (notices.fd < 0 || notices.owner != getpid()) {
    notices.fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    notices.owner = getpid();
    notices.live.clear();
  }
  return notices;
}

}  // namespace

ChangeWatch::ChangeWatch(int fileFd, bool fromRead) : fromRead_(fromRead) {
  if (fileFd < 0) return;
  ListNotices& n = Notices();
  if (n.fd < 0) return;
  char self[64];
  std::snprintf(self, sizeof self, "/proc/self/fd/%d", fileFd);
  wd_ = inotify_add_watch(n.fd, self, IN_MODIFY);
  owner_ = n.owner;
  if (wd_ >= 0) n.live.push_back(this);
}

ChangeWatch::~ChangeWatch() {
  if (!Watches()) return;
  ListNotices& n = Notices();
  std::erase(n.live, this);
  // The file's other watches go on with its descriptor.
  for (const ChangeWatch* w : n.live)
    if (w->wd_ == wd_) return;
  inotify_rm_watch(n.fd, wd_);
}

bool ChangeWatch::Watches() const { return wd_ >= 0 && owner_ == getpid(); }

void ChangeWatch::TakeNotices() {
  ListNotices& n = Notices();
  alignas(inotify_event) char buf[4096];
  for (;;) {
    const ssize_t got = read(n.fd, buf, sizeof buf);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return;
    for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= got;) {
      inotify_event e;
      std::memcpy(&e, buf + at, sizeof e);
      at += static_cast<ssize_t>(sizeof e + e.len);
      if (!(e.mask & (IN_MODIFY | IN_IGNORED | IN_Q_OVERFLOW))) continue;
      for (ChangeWatch* w : n.live) {
        if (w->wd_ != e.wd && !(e.mask & IN_Q_OVERFLOW)) continue;
        w->seen_ = w->pending_ = true;
      }
      // A watch whose file is gone (or whose file system went) tells no more.
      if (e.mask & IN_IGNORED)
        std::erase_if(n.live, [wd = e.wd](ChangeWatch* w) {
          if (w->wd_ != wd) return false;
          w->wd_ = -1;
          return true;
        });
    }
  }
}

bool ChangeWatch::Wait(int ms) {
  if (!Watches()) {
    timespec t{0, ms * 1000000L};
    while (nanosleep(&t, &t) != 0 && errno == EINTR) {
    }
    return true;
  }
  const int64_t until = NowMs() + ms;
  for (;;) {
    TakeNotices();
    if (pending_) {
      pending_ = false;
      return true;
    }
    const int64_t left = until - NowMs();
    if (left <= 0) return false;
    pollfd p{Notices().fd, POLLIN, 0};
    const int r = poll(&p, 1, static_cast<int>(left));
    if (r < 0 && errno != EINTR) return false;
  }
}

bool ChangeWatch::Changed() {
  if (!Watches()) return true;
  TakeNotices();
  pending_ = false;  // the writes so far are past
  return !fromRead_ || seen_;
}

HeldList::~HeldList() {
  if (fd >= 0) close(fd);
}

uint16_t HeldList::Read(std::string_view known) {
  read_.clear();
  bytes_ = {};
  if (!known.empty()) {
    bool same = false;
    if (const uint16_t status = HoldsJust(fd, known, same); status != kOk || same) {
      if (same) bytes_ = known;
      return status;
    }
  }
  const uint16_t status = ReadFrom(fd, 0, read_);
  bytes_ = read_;
  return status;
}

void HeldList::Add(std::string_view more) {
  if (more.empty()) return;
  if (bytes_.data() != read_.data()) read_.assign(bytes_);
  read_ += more;
  bytes_ = read_;
}

uint16_t HoldList(const char* path, int lockOperation, HeldList& h, bool& absent, bool watch,
                  std::string_view known) {
  absent = false;
  for (StartsAgain starts; starts.Next();) {
    if (h.fd >= 0) close(h.fd);
    h.fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (h.fd < 0) {
      if (errno != ENOENT) return StatusOfErrno(errno);
      absent = true;
      return kOk;
    }
    if (fstat(h.fd, &h.st) != 0) return StatusOfErrno(errno);
    if (!S_ISREG(h.st.st_mode)) return kNotRegularFile;
    if (!LockFile(h.fd, lockOperation)) return StatusOfErrno(errno);
    // Locked: the name must still hold this file, not one renamed over it.
    struct stat named;
    const bool isNamed = stat(path, &named) == 0;
    if (!isNamed && errno != ENOENT) return StatusOfErrno(errno);
    if (!isNamed || named.st_dev != h.st.st_dev || named.st_ino != h.st.st_ino) continue;
    // The watch goes on before the read: a write after it is seen.
    if (watch) h.watch = std::make_unique<ChangeWatch>(h.fd, true);
    return h.Read(known);
  }
  return kLockViolation;
}

namespace {

// A new list made by root takes its directory's owner and group, so that
// the board's user can still write it; its permission bits are the ones
// asked for, else 0664 where the directory's group may write. False when
// the bits cannot be set.
bool TakeDirectorysOwner(int fd, const ListTarget& t) {
  char dir[kHostMax];
  DirectoryOf(t.real, dir);
  struct stat st;
  if (stat(dir, &st) != 0) return true;  // the rename will tell
  if (geteuid() == 0 && fchown(fd, st.st_uid, st.st_gid) != 0) errno = 0;
  const int mode = t.newMode >= 0 ? t.newMode : (st.st_mode & S_IWGRP) != 0 ? 0664 : -1;
  return mode < 0 || fchmod(fd, static_cast<mode_t>(mode) & 0777) == 0;
}

}  // namespace

uint16_t RewriteHeld(HeldList& h, const ListTarget& t, int tempFd, const char* tempPath,
                     const std::vector<std::string_view>& out, ListWriteReport& report, const ListWait& wait,
                     size_t ownEnd) {
  const bool absent = h.fd < 0;
  // The list goes into the room the temporary kept from the prepare. What
  // it leaves of that room stays past the file's end when it is small:
  // giving room back costs its release, on a disk mounted with discard a
  // wait for the device. A larger surplus is given back. A list longer than
  // the room writes on past it, and a disk full there fails the write,
  // which leaves the old list whole.
  uint16_t status = PutPieces(tempFd, out);
  if (status != kOk) return status;
  size_t end = PiecesSize(out);
  struct stat kept;
  if (fstat(tempFd, &kept) != 0) return WriteStatusOfErrno(errno);
  const auto taken = static_cast<uint64_t>(kept.st_blocks) * 512;
  if ((static_cast<size_t>(kept.st_size) > end || taken > end + kRoomKeptPastEnd) &&
      ftruncate(tempFd, static_cast<off_t>(end)) != 0)
    return WriteStatusOfErrno(errno);
  if (!absent) {
    // The owner is kept where we may; the permission bits follow in any case.
    if (fchown(tempFd, h.st.st_uid, h.st.st_gid) != 0) errno = 0;
    ChangePoint();
    if (fchmod(tempFd, h.st.st_mode & 07777) != 0) return kAccessDenied;
  } else if (!TakeDirectorysOwner(tempFd, t)) {
    return kAccessDenied;
  }
  if (!h.watch) h.watch = std::make_unique<ChangeWatch>(h.fd);  // from now on: every check is made
  ChangeWatch& watch = *h.watch;
  ListWaiter waiter(wait, t.name);
  if (!absent) status = CarryBeforeRename(h, t, tempFd, end, watch, report, waiter, ownEnd);
  if (status != kOk) return status;
  ChangePoint();
  if (fsync(tempFd) != 0) return kDiskWriteError;
  if (absent) {
    status = PutInPlace(tempPath, t.real);
    if (status == kFileExists) return kStartAgain;
    if (status != kOk) return status;
  } else {
    ChangePoint();
    if (rename(tempPath, t.real) != 0) return StatusOfErrno(errno);
  }
  UnregisterCreated(tempFd, tempPath);
  report.written = true;
  report.rebuilt = true;
  report.created = absent;
  SyncDirectoryOf(t.real);
  if (absent) return kOk;
  status = CarryAfterRename(h, t, tempFd, watch, report, waiter);
  if (report.carriedAfterRename == 0) return status;
  ChangePoint();
  if (fsync(tempFd) != 0 && status == kOk) status = kDiskWriteError;
  return status;
}

}  // namespace lists::internal

namespace lists {

using namespace dos;
using namespace dos::internal;

size_t PiecesSize(const std::vector<std::string_view>& pieces) {
  size_t size = 0;
  for (const std::string_view p : pieces) size += p.size();
  return size;
}

bool PiecesAre(const std::vector<std::string_view>& pieces, std::string_view bytes) {
  if (PiecesSize(pieces) != bytes.size()) return false;
  size_t at = 0;
  for (const std::string_view p : pieces) {
    // A piece pointer-equal to its part of the bytes is not compared.
    if (p.data() != bytes.data() + at && p != bytes.substr(at, p.size())) return false;
    at += p.size();
  }
  return true;
}

}  // namespace lists
