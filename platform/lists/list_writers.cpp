// Who else has a list open for writing, and the wait while a list is busy:
// held open by another writer, or with another program's last line not yet
// ended.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/lists/list_internal.h"

namespace lists {

bool WaitUpToLimit(const ListBusy& busy) { return busy.waitedMs < kListWaitMs; }

}  // namespace lists

namespace lists::internal {

namespace {

// A step of the wait where the lease tells, and where /proc must be read.
constexpr int kStepMs = 50;
constexpr int kSlowStepMs = 250;
// A holder once named is named again this often at the most.
constexpr int kNameEveryMs = 1000;

enum class Lease { kNoWriter, kWriter, kRefused };

// A read lease is granted only while no descriptor of the file is open for
// writing; it is given back at once. A writer opening the file in that
// instant breaks it, which signals this process: with SIGURG, ignored
// unless handled, not SIGIO, which would end it.
Lease ReadLease(int fd) {
  if (fcntl(fd, F_SETSIG, SIGURG) != 0) return Lease::kRefused;
  if (fcntl(fd, F_SETLEASE, F_RDLCK) == 0) {
    fcntl(fd, F_SETLEASE, F_UNLCK);
    return Lease::kNoWriter;
  }
  return errno == EAGAIN ? Lease::kWriter : Lease::kRefused;
}

bool IsNumber(const char* s) {
  if (*s == '\0') return false;
  for (; *s != '\0'; ++s)
    if (*s < '0' || *s > '9') return false;
  return true;
}

// Whether /proc/PID/fdinfo/FD says the descriptor is open for writing.
bool OpenForWriting(const char* pid, const char* fd) {
  char path[600];
  std::snprintf(path, sizeof path, "/proc/%s/fdinfo/%s", pid, fd);
  FILE* f = std::fopen(path, "re");
  if (f == nullptr) return false;
  char line[128];
  bool writing = false;
  while (std::fgets(line, sizeof line, f) != nullptr) {
    if (std::strncmp(line, "flags:", 6) != 0) continue;
    const long flags = std::strtol(line + 6, nullptr, 8);
    writing = (flags & O_ACCMODE) != O_RDONLY;
    break;
  }
  std::fclose(f);
  return writing;
}

std::string ProgramOf(const char* pid) {
  char path[300];
  std::snprintf(path, sizeof path, "/proc/%s/comm", pid);
  FILE* f = std::fopen(path, "re");
  if (f == nullptr) return {};
  char name[64] = {};
  if (std::fgets(name, sizeof name, f) == nullptr) name[0] = '\0';
  std::fclose(f);
  name[std::strcspn(name, "\n")] = '\0';
  return name;
}

// The first process found with the file open for writing, from the open
// files /proc shows (a process of another user only to root).
bool FindWriter(const struct stat& file, Writers& w) {
  DIR* procs = opendir("/proc");
  if (procs == nullptr) return false;
  bool found = false;
  while (!found) {
    const dirent* p = readdir(procs);
    if (p == nullptr) break;
    if (!IsNumber(p->d_name)) continue;
    char dir[300];
    std::snprintf(dir, sizeof dir, "/proc/%s/fd", p->d_name);
    DIR* fds = opendir(dir);
    if (fds == nullptr) continue;
    while (const dirent* d = readdir(fds)) {
      if (!IsNumber(d->d_name)) continue;
      char link[600];
      std::snprintf(link, sizeof link, "%s/%s", dir, d->d_name);
      struct stat st;
      if (stat(link, &st) != 0 || st.st_ino != file.st_ino || st.st_dev != file.st_dev) continue;
      if (!OpenForWriting(p->d_name, d->d_name)) continue;
      w.pid = std::atoi(p->d_name);
      w.program = ProgramOf(p->d_name);
      found = true;
      break;
    }
    closedir(fds);
  }
  closedir(procs);
  return found;
}

}  // namespace

Writers WritersOf(int fd, bool name) {
  Writers w;
  const Lease lease = ReadLease(fd);
  struct stat st;
  if (lease == Lease::kNoWriter || fstat(fd, &st) != 0) {
    w.known = lease == Lease::kNoWriter;
    return w;
  }
  if (lease == Lease::kWriter) {
    w.known = w.open = true;
    if (name) FindWriter(st, w);
    return w;
  }
  w.fromProc = true;
  w.open = FindWriter(st, w);
  w.known = w.open || geteuid() == 0;
  return w;
}

ListWaiter::ListWaiter(const ListWait& wait, const char* host) : wait_(wait) {
  const char* slash = std::strrchr(host, '/');
  busy_.listName = slash != nullptr ? slash + 1 : host;
}

bool ListWaiter::WriterOpen(int fd, bool& known) {
  const int64_t now = NowMs();
  const bool name = named_ < 0 || now - named_ >= kNameEveryMs;
  Writers w = WritersOf(fd, name);
  if (w.open && !w.program.empty()) {
    busy_.program = w.program;
    busy_.pid = w.pid;
  }
  if (w.open && name) named_ = now;
  if (!w.open) {
    busy_.program.clear();
    busy_.pid = 0;
    named_ = -1;
  }
  // /proc was read to learn it: the steps grow.
  slow_ = w.fromProc;
  busy_.writerOpen = w.open;
  known = w.known;
  return w.open;
}

bool ListWaiter::Busy(int fd, size_t ownEnd) {
  bool known = false;
  const bool writer = WriterOpen(fd, known);
  struct stat st;
  busy_.lineOpen = false;
  if (fstat(fd, &st) == 0 && static_cast<size_t>(st.st_size) > ownEnd) {
    char last = 0;
    busy_.lineOpen = pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n' && last != '\r';
  }
  const bool busy = writer || (!known && busy_.lineOpen);
  if (!busy) start_ = -1;  // a later wait starts anew
  return busy;
}

bool ListWaiter::Step() {
  const int64_t now = NowMs();
  if (start_ < 0) start_ = now;
  busy_.waitedMs = now - start_;
  if (!wait_(busy_)) return false;
  const int ms = slow_ ? kSlowStepMs : kStepMs;
  timespec t{ms / 1000, (ms % 1000) * 1000000L};
  while (nanosleep(&t, &t) != 0 && errno == EINTR) {
  }
  return true;
}

}  // namespace lists::internal

namespace lists {

using namespace internal;

uint16_t WaitForList(std::string_view path, size_t ownEnd, const ListWait& wait) {
  ListTarget t;
  const uint16_t status = ResolveList(path, t);
  if (status != kOk || t.absent) return status;
  const int fd = open(t.real, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? kOk : StatusOfErrno(errno);
  ListWaiter waiter(wait, t.name);
  uint16_t result = kOk;
  while (waiter.Busy(fd, ownEnd))
    if (!waiter.Step()) {
      result = kListBusy;
      break;
    }
  close(fd);
  return result;
}

}  // namespace lists
