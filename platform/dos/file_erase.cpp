// Delete, one file or many at once.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/dos/dos_internal.h"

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
// several: one helper for every eight files, three at most beside the
// calling thread.
constexpr size_t kFilesPerHelper = 8;
constexpr size_t kMostHelpers = 3;

struct Unlinking {
  std::string host;
  size_t at;  // its place among the statuses
};

// Unlinks what is left of todo, taking one at a time, until none is left.
void UnlinkTheRest(const std::vector<Unlinking>& todo, std::atomic<size_t>& next,
                   std::vector<uint16_t>& statuses) {
  for (size_t k = next.fetch_add(1); k < todo.size(); k = next.fetch_add(1))
    statuses[todo[k].at] = Unlink(todo[k].host);
}

}  // namespace

uint16_t EraseFile(std::string_view path) {
  char host[kHostMax];
  if (const uint16_t status = ErasableHostPath(path, host); status != kOk) return status;
  ChangePoint();
  return Unlink(host);
}

std::vector<uint16_t> EraseFiles(const std::vector<std::string>& paths) {
  // Every path is found first, on this thread alone: the lookups use the
  // directories held. Only the unlinks run side by side.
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
  std::atomic<size_t> next{0};
  std::vector<std::thread> helpers;
  const size_t wanted = std::min(kMostHelpers, todo.empty() ? 0 : (todo.size() - 1) / kFilesPerHelper);
  for (size_t h = 0; h < wanted; ++h) {
    try {
      helpers.emplace_back(UnlinkTheRest, std::cref(todo), std::ref(next), std::ref(statuses));
    } catch (const std::system_error&) {
      break;  // no thread to be had: this one does the rest
    }
  }
  UnlinkTheRest(todo, next, statuses);
  for (std::thread& t : helpers) t.join();
  return statuses;
}

}  // namespace dos
