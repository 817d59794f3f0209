// Delete, one file or many at once.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/dos/dos_internal.h"
#include "platform/dos/indexed_names.h"
#include "platform/dos/parallel_calls.h"

namespace dos {

using namespace internal;

namespace {

// The host path of a file that may be deleted: a regular one, not
// read-only; a link goes, not the file it names.
uint16_t ErasableHostPath(std::string_view path, char* host) {
  struct stat own;
  struct stat st;
  const uint16_t status = ExistingHostPath(path, host, own, st);
  if (status != kOk) return status;
  return S_ISREG(st.st_mode) && !IsReadOnly(st) ? kOk : kAccessDenied;
}

uint16_t Unlink(const std::string& host) { return unlink(host.c_str()) == 0 ? kOk : StatusOfErrno(errno); }

// A delete that waits on the device (a disk that discards freed blocks at
// once, a network file system) is worth a thread of its own only among
// several: one helper for every eight files, three at most besides the
// calling thread, each taking one file at a time.
constexpr ParallelPlan kUnlinks{8, 3, 1, false};

struct Unlinking {
  std::string host;
  size_t at;  // its place among the statuses
};

}  // namespace

uint16_t EraseFile(std::string_view path) {
  char host[kHostMax];
  if (const uint16_t status = ErasableHostPath(path, host); status != kOk) return status;
  ChangePoint();
  const uint16_t status = Unlink(host);
  if (status == kOk) NoteGone(host);
  return status;
}

std::vector<uint16_t> EraseFiles(const std::vector<std::string>& paths) {
  // Every path is found first, on this thread alone, as the operation's
  // directory index is; only the unlinks run in parallel, and the index
  // takes what went once they are done.
  std::vector<uint16_t> statuses(paths.size(), kOk);
  std::vector<Unlinking> todo;
  todo.reserve(paths.size());
  for (size_t i = 0; i < paths.size(); ++i) {
    char host[kHostMax];
    statuses[i] = ErasableHostPath(paths[i], host);
    if (statuses[i] != kOk) continue;
    ChangePoint();
    todo.push_back({host, i});
  }
  RunInParallel(todo.size(), kUnlinks, [&todo, &statuses](size_t from, size_t to) {
    for (size_t k = from; k < to; ++k) statuses[todo[k].at] = Unlink(todo[k].host);
  });
  for (const Unlinking& u : todo)
    if (statuses[u.at] == kOk) NoteGone(u.host.c_str());
  return statuses;
}

}  // namespace dos
