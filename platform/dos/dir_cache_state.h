#pragma once
// The directory cache's own state, shared by its two files: dir_cache.cpp
// (the directories held) and dir_tries.cpp (the big directories not held,
// where names are tried by their letter-case forms). See dir_cache.h.
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/dos/dir_cache.h"
#include "platform/dos/dir_names.h"

namespace dos::internal::dir_cache {

constexpr uint32_t kWatched =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_ONLYDIR;

// File systems that only this machine's kernel changes, so that every
// change comes with a notice; network and FUSE file systems are not among
// them.
bool OfThisKernel(int fd);

inline bool SameTime(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Whether what was kept of a directory (Held or Probed), last seen with
// its times, still stands at its status st: notices came for it, which
// were applied, or its times are as they were.
template <typename Kept>
bool StandsAt(const Kept& kept, const struct stat& st) {
  return kept.noticed || (SameTime(kept.mtime, st.st_mtim) && SameTime(kept.ctime, st.st_ctim));
}

struct Held {
  dev_t dev = 0;
  ino_t ino = 0;
  timespec mtime{};
  timespec ctime{};
  int watch = -1;
  bool noticed = false;  // notices applied since the times were taken
  unsigned long lastUse = 0;
  DirNames names;
};

// A descriptor owned: closed when its owner goes.
class DirFd {
 public:
  DirFd() = default;
  explicit DirFd(int fd) : fd_(fd) {}
  DirFd(DirFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  DirFd& operator=(DirFd&& other) noexcept {
    if (this != &other) {
      Reset();
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }
  DirFd(const DirFd&) = delete;
  DirFd& operator=(const DirFd&) = delete;
  ~DirFd() { Reset(); }
  int Get() const { return fd_; }
  void Reset() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }

 private:
  int fd_ = -1;
};

// A directory not held, how many names were tried in it one by one, and
// what they found, kept under a watch (-1: none, nothing kept): the names
// found there as they stand on disk, and the names of which no form was
// there, each found regardless of case; and, while watched, the directory
// open, for the tries (the same directory as long as it is open).
struct Probed {
  dev_t dev = 0;
  ino_t ino = 0;
  size_t tried = 0;
  int watch = -1;
  DirFd fd;
  timespec mtime{};
  timespec ctime{};
  bool noticed = false;
  DirNames found;
  DirNames absent;
  void Unkeep() {
    found.Clear();
    absent.Clear();
  }
};
constexpr size_t kAnswersKept = 4096;

constexpr size_t kProbedDirectories = 32;

class DirectoryCache {
 public:
  const DirNames* NamesIn(const char* dir, const struct stat* given);
  const DirNames* NamesOrTries(const char* dir, const struct stat* given, std::string_view name, size_t most,
                               const std::function<FormsTried(int)>& tries, FormsTried& forms, bool& tried);
  const DirNames* HeldNames(const char* dir, const struct stat* given);
  const DirNames* HeldNames(const char* dir, const struct stat* given, std::string_view name, bool& absent);
  void Forget();

  int reads = 0;
  bool holdNone = false;

 private:
  bool Notices();
  void TakeNotices();
  Held* HeldAsIs(const char* dir, const struct stat* given, struct stat& st);
  const DirNames* Use(Held* h, const struct stat& st);
  const DirNames* ReadUnheld(const char* dir);
  void Apply(const inotify_event& e, std::string_view entry);
  size_t IndexOf(const Held* h) const;
  Held* ByWatch(int watch);
  Held* ByIdentity(dev_t dev, ino_t ino);
  void Drop(size_t i, bool unwatch);
  void ReadInto(int fd, DirNames& names);
  const DirNames* ReadUnheld(int fd);
  const DirNames* ReadAndHold(const char* dir);
  int WatchOf(int fd, const char* dir);
  void MakeRoomBeside(const Held* kept);
  Probed& ProbedAt(const char* dir, const struct stat& st);
  bool KeptAbsent(const struct stat& st, std::string_view name) const;
  void WatchProbed(Probed& p, const char* dir);
  void Unwatch(Probed& p);
  Probed* ProbedByWatch(int watch);
  void ApplyToTried(Probed& p, const inotify_event& e, std::string_view entry);

  int notify_ = -1;
  std::vector<std::unique_ptr<Held>> held_;
  std::vector<Probed> probed_;  // the newest last
  DirNames unheld_;
  unsigned long uses_ = 0;
};

DirectoryCache& Cache();

}  // namespace dos::internal::dir_cache
