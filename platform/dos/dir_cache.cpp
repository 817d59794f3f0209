// The directories the DOS services hold, kept right by the kernel's change
// notices: see dir_cache.h.
#include "platform/dos/dir_cache.h"

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/dos/dir_cache_state.h"

namespace dos::internal {

namespace dir_cache {

bool OfThisKernel(int fd) {
  struct statfs fs;
  if (fstatfs(fd, &fs) != 0) return false;
  switch (static_cast<uint32_t>(fs.f_type)) {
    case 0xEF53:      // ext2, ext3, ext4
    case 0x58465342:  // xfs
    case 0x9123683E:  // btrfs
    case 0x01021994:  // tmpfs
    case 0x858458F6:  // ramfs
    case 0x4D44:      // msdos, vfat
    case 0x2011BAB0:  // exfat
    case 0xF2F52010:  // f2fs
    case 0x3153464A:  // jfs
    case 0x52654973:  // reiserfs
    case 0x3434:      // nilfs2
    case 0x2FC12FC1:  // zfs
    case 0xCA451A4E:  // bcachefs
    case 0x7366746E:  // ntfs3
    case 0x482B:      // hfsplus
    case 0x794C7630:  // overlay
      return true;
    default:
      return false;
  }
}

namespace {

// A child process shares the parent's notice instance, whose notices only
// one of them may take: the child starts afresh with one of its own.
volatile sig_atomic_t forked = 0;
void NoteFork() { forked = 1; }

}  // namespace

bool DirectoryCache::Notices() {
  if (forked) {
    // Closing the inherited descriptor leaves the parent's instance and its
    // watches as they are.
    forked = 0;
    if (notify_ >= 0) close(notify_);
    notify_ = -1;
    held_.clear();
    probed_.clear();
  }
  if (notify_ < 0) {
    static const bool registered = pthread_atfork(nullptr, nullptr, NoteFork) == 0;
    if (!registered) return false;
    notify_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  }
  return notify_ >= 0;
}

void DirectoryCache::TakeNotices() {
  alignas(inotify_event) char buf[16 * 1024];
  for (;;) {
    const ssize_t n = read(notify_, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // none waiting
    for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= n;) {
      inotify_event e;
      std::memcpy(&e, buf + at, sizeof e);
      const char* name = buf + at + sizeof e;
      at += static_cast<ssize_t>(sizeof e + e.len);
      if (at > n) break;
      Apply(e, std::string_view(name, strnlen(name, e.len)));
    }
    // A read takes every notice that fits: with room left for the longest
    // one, none was waiting beyond them.
    if (static_cast<size_t>(n) + sizeof(inotify_event) + NAME_MAX + 1 <= sizeof buf) return;
  }
}

// A notice: an entry made, gone or renamed, or the directory itself gone.
void DirectoryCache::Apply(const inotify_event& e, std::string_view entry) {
  if (e.mask & IN_Q_OVERFLOW) {
    // Notices were lost: nothing held can be trusted.
    Forget();
    return;
  }
  Held* h = ByWatch(e.wd);
  if (h == nullptr) {
    if (Probed* p = ProbedByWatch(e.wd); p != nullptr) ApplyToTried(*p, e, entry);
    return;
  }
  if (e.mask & (IN_DELETE_SELF | IN_IGNORED | IN_UNMOUNT)) {
    Drop(IndexOf(h), !(e.mask & IN_IGNORED));
    return;
  }
  h->noticed = true;
  if (entry.empty()) return;
  if (e.mask & (IN_CREATE | IN_MOVED_TO)) h->names.Add(entry);
  if (e.mask & (IN_DELETE | IN_MOVED_FROM)) h->names.Remove(entry);
}

size_t DirectoryCache::IndexOf(const Held* h) const {
  for (size_t i = 0; i < held_.size(); ++i)
    if (held_[i].get() == h) return i;
  return held_.size();
}

Held* DirectoryCache::ByWatch(int watch) {
  for (const auto& h : held_)
    if (h->watch == watch) return h.get();
  return nullptr;
}

Held* DirectoryCache::ByIdentity(dev_t dev, ino_t ino) {
  for (const auto& h : held_)
    if (h->dev == dev && h->ino == ino) return h.get();
  return nullptr;
}

void DirectoryCache::Drop(size_t i, bool unwatch) {
  if (i >= held_.size()) return;
  if (unwatch) inotify_rm_watch(notify_, held_[i]->watch);
  held_.erase(held_.begin() + static_cast<long>(i));
}

void DirectoryCache::Forget() {
  while (!held_.empty()) Drop(held_.size() - 1, true);
  for (Probed& p : probed_) Unwatch(p);
  probed_.clear();
  unheld_.Clear();
  unheld_.Fit();
}

void DirectoryCache::ReadInto(int fd, DirNames& names) {
  names.Clear();
  DIR* d = fdopendir(fd);
  if (d == nullptr) {
    close(fd);
    return;
  }
  while (const dirent* e = readdir(d)) {
    const std::string_view name(e->d_name);
    if (name != "." && name != "..") names.Append(name);
  }
  closedir(d);
  names.Fit();
  ++reads;
}

const DirNames* DirectoryCache::ReadUnheld(int fd) {
  ReadInto(fd, unheld_);
  return &unheld_;
}

// A watch on the directory open at fd: through /proc, so that it is fd's
// directory whatever dir names meanwhile; else by dir, when that still names
// fd's directory once the watch is on. -1 when none can be had.
int DirectoryCache::WatchOf(int fd, const char* dir) {
  char self[64];
  std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
  int watch = inotify_add_watch(notify_, self, kWatched);
  if (watch >= 0) return watch;
  watch = inotify_add_watch(notify_, dir, kWatched);
  if (watch < 0) return -1;
  struct stat opened;
  struct stat named;
  if (fstat(fd, &opened) == 0 && stat(dir, &named) == 0 && opened.st_dev == named.st_dev &&
      opened.st_ino == named.st_ino)
    return watch;
  if (ByWatch(watch) == nullptr) inotify_rm_watch(notify_, watch);
  return -1;
}

const DirNames* DirectoryCache::ReadAndHold(const char* dir) {
  const int fd = open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  if (!OfThisKernel(fd)) return ReadUnheld(fd);
  const int watch = WatchOf(fd, dir);
  if (watch < 0) return ReadUnheld(fd);
  // Taken once the watch is on: a change after this comes with a notice.
  struct stat st;
  if (fstat(fd, &st) != 0) {
    close(fd);
    return nullptr;
  }
  Held* h = ByWatch(watch);
  if (Held* other = ByIdentity(st.st_dev, st.st_ino); other != nullptr && other != h)
    Drop(IndexOf(other), true);
  // Its names held answer every lookup now; a watch of the same directory
  // is the same watch.
  std::erase_if(probed_, [&](Probed& p) {
    if (p.dev != st.st_dev || p.ino != st.st_ino) return false;
    if (p.watch != watch) Unwatch(p);
    return true;
  });
  if (h == nullptr) {
    held_.push_back(std::make_unique<Held>());
    h = held_.back().get();
    h->watch = watch;
  }
  h->dev = st.st_dev;
  h->ino = st.st_ino;
  h->mtime = st.st_mtim;
  h->ctime = st.st_ctim;
  h->noticed = false;
  h->lastUse = ++uses_;
  ReadInto(fd, h->names);
  if (h->names.Count() > kHeldNames) {
    // Too big to hold: read at every use.
    std::swap(unheld_, h->names);
    Drop(IndexOf(h), true);
    return &unheld_;
  }
  MakeRoomBeside(h);
  return &h->names;
}

// Lets go of the directories used longest ago until the bounds hold.
void DirectoryCache::MakeRoomBeside(const Held* kept) {
  for (;;) {
    size_t names = 0;
    size_t oldest = held_.size();
    for (size_t i = 0; i < held_.size(); ++i) {
      names += held_[i]->names.Count();
      if (held_[i].get() != kept && (oldest == held_.size() || held_[i]->lastUse < held_[oldest]->lastUse))
        oldest = i;
    }
    if ((held_.size() <= kHeldDirectories && names <= kHeldNames) || oldest == held_.size()) return;
    Drop(oldest, true);
  }
}

const DirNames* DirectoryCache::ReadUnheld(const char* dir) {
  const int fd = open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  return fd < 0 ? nullptr : ReadUnheld(fd);
}

// The names of the directory found held as it stands, its times now seen.
const DirNames* DirectoryCache::Use(Held* h, const struct stat& st) {
  h->mtime = st.st_mtim;
  h->ctime = st.st_ctim;
  h->noticed = false;
  h->lastUse = ++uses_;
  return &h->names;
}

const DirNames* DirectoryCache::NamesIn(const char* dir, const struct stat* given) {
  if (holdNone || !Notices()) return ReadUnheld(dir);
  struct stat st;
  Held* h = HeldAsIs(dir, given, st);
  if (!S_ISDIR(st.st_mode)) return nullptr;
  if (h == nullptr) return ReadAndHold(dir);  // not held, or changed without a notice
  return Use(h, st);
}

// The directory held, when dir's names are held as they stand (with the
// notices taken, then the times: a change whose notice is not taken yet
// shows in them); else null. st gets dir's status (a mode of 0 when there
// is none): the one given, when it is. A status taken before the notices
// are, with a change between, only has the names read again at the next
// use, the times then being others than those it showed.
Held* DirectoryCache::HeldAsIs(const char* dir, const struct stat* given, struct stat& st) {
  TakeNotices();
  if (given != nullptr) {
    st = *given;
  } else if (stat(dir, &st) != 0) {
    st = {};
    return nullptr;
  }
  Held* h = ByIdentity(st.st_dev, st.st_ino);
  return h != nullptr && StandsAt(*h, st) ? h : nullptr;
}

const DirNames* DirectoryCache::HeldNames(const char* dir, const struct stat* given) {
  bool absent = false;
  return HeldNames(dir, given, {}, absent);
}

const DirNames* DirectoryCache::HeldNames(const char* dir, const struct stat* given, std::string_view name,
                                          bool& absent) {
  absent = false;
  if (holdNone || !Notices()) return nullptr;
  struct stat st;
  if (Held* h = HeldAsIs(dir, given, st); h != nullptr) return Use(h, st);
  absent = !name.empty() && S_ISDIR(st.st_mode) && KeptAbsent(st, name);
  return nullptr;
}

// Never destroyed, as a lookup made by a static's destructor at exit still
// comes here.
DirectoryCache& Cache() {
  static DirectoryCache& cache = *new DirectoryCache;
  return cache;
}

}  // namespace dir_cache

using dir_cache::Cache;

const DirNames* NamesIn(const char* dir, const struct stat* dirStat) { return Cache().NamesIn(dir, dirStat); }

const DirNames* NamesOrTries(const char* dir, const struct stat* dirStat, std::string_view name, size_t most,
                             const std::function<FormsTried(int)>& tries, FormsTried& forms, bool& tried) {
  return Cache().NamesOrTries(dir, dirStat, name, most, tries, forms, tried);
}

const DirNames* HeldNamesIn(const char* dir, const struct stat* dirStat) {
  return Cache().HeldNames(dir, dirStat);
}

const DirNames* HeldNamesIn(const char* dir, const struct stat* dirStat, std::string_view name,
                            bool& absent) {
  return Cache().HeldNames(dir, dirStat, name, absent);
}

void ForgetDirectories() { Cache().Forget(); }

int DirectoryReadCount() { return Cache().reads; }

void ResetDirectoryReadCount() { Cache().reads = 0; }

void HoldNoDirectories(bool none) {
  Cache().holdNone = none;
  if (none) Cache().Forget();
}

}  // namespace dos::internal
