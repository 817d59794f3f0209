// The big directories not held, where a name is looked for by trying its
// letter-case forms, and what the tries found, kept under a watch of the
// directory until an entry of that name comes or goes: see dir_cache.h.
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/dos/dir_cache_state.h"

namespace dos::internal::dir_cache {

namespace {

// Whether names hold `name` in any letter case; the first such in byte
// order into first.
bool AnyOfAnyCase(const DirNames& names, std::string_view name, std::string& first) {
  bool any = false;
  names.ForEachOfAnyCase(name, [&](std::string_view entry) {
    if (!any || entry < first) first = entry;
    any = true;
  });
  return any;
}

// Lets go of every name equal to `name` regardless of case.
void UnkeepName(DirNames& names, std::string_view name) {
  std::vector<std::string> gone;
  names.ForEachOfAnyCase(name, [&gone](std::string_view entry) { gone.emplace_back(entry); });
  for (const std::string& g : gone) names.Remove(g);
}

}  // namespace

// Trying names one by one costs about ten times what reading one entry of
// the directory costs. The names tried in a directory are counted, and once
// they would cost more than reading it, it is read: a run of lookups never
// costs more than twice the read they spare.
const DirNames* DirectoryCache::NamesOrTries(const char* dir, const struct stat* given, std::string_view name,
                                             size_t most, const std::function<FormsTried(int)>& tries,
                                             FormsTried& forms, bool& tried) {
  tried = false;
  if (holdNone || !Notices()) return ReadUnheld(dir);
  struct stat st;
  if (Held* h = HeldAsIs(dir, given, st); h != nullptr) return Use(h, st);  // held: its names answer at once
  if (!S_ISDIR(st.st_mode)) return nullptr;
  Probed& p = ProbedAt(dir, st);
  // What earlier tries found of the name, when it is kept.
  std::string first;
  const bool there = AnyOfAnyCase(p.found, name, first);
  if (there || AnyOfAnyCase(p.absent, name, first)) {
    forms = {};
    forms.result = there ? FormsTried::Result::Found : FormsTried::Result::None;
    if (there) forms.found = first;
    tried = true;
    return nullptr;
  }
  // About 32 bytes of the directory's size an entry (ext4 and most others).
  const size_t budget = static_cast<size_t>(st.st_size) / 32 / 10;
  if (p.tried + most > budget) return ReadAndHold(dir);
  forms = tries(p.fd.Get());
  tried = true;
  p.tried += forms.tried;
  if (p.watch >= 0 && forms.result != FormsTried::Result::Unknown) {
    if (p.found.Count() + p.absent.Count() >= kAnswersKept) p.Unkeep();
    if (forms.result == FormsTried::Result::Found) {
      p.found.Add(forms.found);
    } else {
      p.absent.Add(name);
    }
  }
  return nullptr;
}

// The entry of the directory not held at dir, whose status is st, made the
// newest; what it kept stands only when no change came without a notice
// since it was last used.
Probed& DirectoryCache::ProbedAt(const char* dir, const struct stat& st) {
  auto it = std::find_if(probed_.begin(), probed_.end(),
                         [&st](const Probed& p) { return p.dev == st.st_dev && p.ino == st.st_ino; });
  if (it == probed_.end()) {
    if (probed_.size() >= kProbedDirectories) {
      Unwatch(probed_.front());
      probed_.erase(probed_.begin());
    }
    Probed fresh;
    fresh.dev = st.st_dev;
    fresh.ino = st.st_ino;
    fresh.mtime = st.st_mtim;
    fresh.ctime = st.st_ctim;
    probed_.push_back(std::move(fresh));
    WatchProbed(probed_.back(), dir);
  } else {
    std::rotate(it, it + 1, probed_.end());
  }
  Probed& p = probed_.back();
  if (!StandsAt(p, st)) p.Unkeep();
  p.mtime = st.st_mtim;
  p.ctime = st.st_ctim;
  p.noticed = false;
  return p;
}

// Whether the tries kept for the directory not held whose status is st
// found no form of name, and that stands: its times are as last seen, or
// notices came for it (which dropped what they touched).
bool DirectoryCache::KeptAbsent(const struct stat& st, std::string_view name) const {
  for (const Probed& p : probed_) {
    if (p.dev != st.st_dev || p.ino != st.st_ino) continue;
    if (p.watch < 0 || !StandsAt(p, st)) return false;
    std::string first;
    return AnyOfAnyCase(p.absent, name, first);
  }
  return false;
}

// A watch for what the tries in a directory find, on file systems where
// every change comes with a notice, and only while dir still names the
// directory tried.
void DirectoryCache::WatchProbed(Probed& p, const char* dir) {
  const int fd = open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  struct stat now;
  if (OfThisKernel(fd) && fstat(fd, &now) == 0 && now.st_dev == p.dev && now.st_ino == p.ino) {
    const int watch = WatchOf(fd, dir);
    // A directory held but changed unnoticed shares its watch: nothing is
    // kept for it here.
    if (watch >= 0 && ByWatch(watch) == nullptr) {
      p.watch = watch;
      p.fd = DirFd(fd);
      return;
    }
  }
  close(fd);
}

void DirectoryCache::Unwatch(Probed& p) {
  if (p.watch >= 0 && ByWatch(p.watch) == nullptr) inotify_rm_watch(notify_, p.watch);
  p.watch = -1;
  p.fd.Reset();
  p.Unkeep();
}

Probed* DirectoryCache::ProbedByWatch(int watch) {
  for (Probed& p : probed_)
    if (p.watch == watch) return &p;
  return nullptr;
}

// A notice for a directory whose tries are kept: what was found of the
// entry's name no longer stands; the directory gone, nothing stands.
void DirectoryCache::ApplyToTried(Probed& p, const inotify_event& e, std::string_view entry) {
  if (e.mask & (IN_DELETE_SELF | IN_IGNORED | IN_UNMOUNT)) {
    if (!(e.mask & IN_IGNORED)) inotify_rm_watch(notify_, p.watch);
    p.watch = -1;
    p.fd.Reset();
    p.Unkeep();
    return;
  }
  p.noticed = true;
  UnkeepName(p.found, entry);
  UnkeepName(p.absent, entry);
}

}  // namespace dos::internal::dir_cache
