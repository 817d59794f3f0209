// Counting the usable cores and running work on many items in a few threads.
#include "platform/dos/parallel_calls.h"

#include <pthread.h>
#include <sched.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

namespace dos::internal {

namespace {

// The cores this process may run on (fewer than the machine's where its
// affinity is narrowed, as by taskset).
size_t UsableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  return static_cast<size_t>(std::max(CPU_COUNT(&set), 1));
}

}  // namespace

void RunInParallel(size_t count, const ParallelPlan& plan, const std::function<void(size_t, size_t)>& work) {
  if (count == 0) return;
  size_t wanted = std::min(plan.mostHelpers, (count - 1) / std::max<size_t>(plan.perHelper, 1));
  if (plan.boundByCores && wanted > 0) wanted = std::min(wanted, UsableCores() - 1);
  // A batch that earns no helper (every lookup of one name) costs nothing
  // beyond the work.
  if (wanted == 0) {
    work(0, count);
    return;
  }
  const size_t chunk = std::max<size_t>(plan.chunk, 1);
  std::atomic<size_t> next{0};
  const auto takeTheRest = [&] {
    for (size_t from = next.fetch_add(chunk); from < count; from = next.fetch_add(chunk))
      work(from, std::min(count, from + chunk));
  };
  std::vector<std::thread> helpers;
  helpers.reserve(wanted);
  // The helpers start with every signal blocked, so that a signal always
  // comes to the program's own thread and its handlers.
  sigset_t all;
  sigset_t was;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, &was);
  for (size_t h = 0; h < wanted; ++h) {
    try {
      helpers.emplace_back(takeTheRest);
    } catch (const std::system_error&) {
      break;  // no thread to be had: those started and this one do the rest
    }
  }
  pthread_sigmask(SIG_SETMASK, &was, nullptr);
  takeTheRest();
  for (std::thread& t : helpers) t.join();
}

}  // namespace dos::internal
