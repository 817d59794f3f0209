#pragma once
// Work on many items shared out among a few threads: for system calls that
// wait (a device, a network file system) or that a second core can take
// half of. The directory search makes a big directory's stats in parallel
// (about 70 ms of a load of 65,000 files saved on two cores), and EraseFiles
// its unlinks, which wait on the device.
#include <cstddef>
#include <functional>

namespace dos::internal {

struct ParallelPlan {
  size_t perHelper;    // one helper thread for every this many items beyond the first
  size_t mostHelpers;  // besides the calling thread
  size_t chunk;        // the items a thread takes at a time
  // Work that only computes (a stat of a cached inode) gains nothing from
  // more threads than the cores this process may run on.
  bool boundByCores;
};

// Calls work(from, to) over ranges that cover [0, count) once each, on the
// calling thread and on the helpers the count earns; returns when all are
// done. work may touch only what its own items own, and throws nothing (a
// helper has no caller to take it). Where no thread can be had, the calling
// thread does it all.
void RunInParallel(size_t count, const ParallelPlan& plan, const std::function<void(size_t, size_t)>& work);

}  // namespace dos::internal
