// Work shared out among threads: every item done once, whatever the count,
// the chunk and the helpers it earns.
#include "platform/dos/parallel_calls.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using dos::internal::ParallelPlan;
using dos::internal::RunInParallel;

TEST(SideBySideTest, EveryItemIsDoneOnce) {
  struct Case {
    size_t count;
    ParallelPlan plan;
  };
  const Case cases[] = {
      {0, {1, 3, 1, false}},         {1, {1, 3, 1, false}},     {2, {1, 3, 1, false}},
      {9, {8, 3, 1, false}},         {50, {8, 3, 1, false}},    {10000, {4096, 3, 512, false}},
      {10001, {4096, 3, 512, true}}, {513, {1, 3, 512, false}}, {7, {0, 3, 0, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("count " + std::to_string(c.count) + ", chunk " + std::to_string(c.plan.chunk));
    std::vector<std::atomic<int>> done(c.count);
    std::mutex m;
    std::set<std::thread::id> threads;
    RunInParallel(c.count, c.plan, [&](size_t from, size_t to) {
      EXPECT_LT(from, to);
      EXPECT_LE(to, c.count);
      for (size_t k = from; k < to; ++k) done[k].fetch_add(1);
      const std::lock_guard<std::mutex> lock(m);
      threads.insert(std::this_thread::get_id());
    });
    size_t once = 0;
    for (const std::atomic<int>& d : done) once += d.load() == 1 ? 1 : 0;
    EXPECT_EQ(once, c.count);
    EXPECT_LE(threads.size(), 1 + c.plan.mostHelpers);
  }
}

// A batch earns its helpers: many slow items are shared out, so more than
// one thread takes part, and a short batch stays on the calling thread.
TEST(SideBySideTest, HelpersTakePartOnlyInABatchLongEnough) {
  const auto threadsFor = [](size_t count) {
    std::mutex m;
    std::set<std::thread::id> threads;
    RunInParallel(count, {8, 3, 1, false}, [&](size_t, size_t) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      const std::lock_guard<std::mutex> lock(m);
      threads.insert(std::this_thread::get_id());
    });
    return threads;
  };
  const std::set<std::thread::id> few = threadsFor(8);
  EXPECT_EQ(few, std::set<std::thread::id>{std::this_thread::get_id()});
  EXPECT_GT(threadsFor(40).size(), 1u);
}

// A signal never lands on a helper: each starts with every signal blocked,
// and the calling thread's own mask is as it was.
TEST(SideBySideTest, HelpersTakeNoSignals) {
  sigset_t before;
  ASSERT_EQ(pthread_sigmask(SIG_SETMASK, nullptr, &before), 0);
  const std::thread::id caller = std::this_thread::get_id();
  std::atomic<int> helpersSeen{0};
  std::atomic<int> open{0};
  RunInParallel(40, {8, 3, 1, false}, [&](size_t, size_t) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    if (std::this_thread::get_id() == caller) return;
    sigset_t mask;
    pthread_sigmask(SIG_SETMASK, nullptr, &mask);
    ++helpersSeen;
    for (const int sig : {SIGINT, SIGTERM, SIGHUP, SIGWINCH, SIGCHLD})
      if (!sigismember(&mask, sig)) ++open;
  });
  EXPECT_GT(helpersSeen.load(), 0);
  EXPECT_EQ(open.load(), 0);
  sigset_t after;
  ASSERT_EQ(pthread_sigmask(SIG_SETMASK, nullptr, &after), 0);
  for (const int sig : {SIGINT, SIGTERM, SIGHUP, SIGWINCH, SIGCHLD})
    EXPECT_EQ(sigismember(&after, sig), sigismember(&before, sig)) << sig;
}

}  // namespace
