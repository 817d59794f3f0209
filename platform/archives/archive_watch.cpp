// The read watch: stopping on the time or decode limit, and calling the progress callback.
#include "platform/archives/archive_watch.h"

#include <algorithm>

namespace archives::internal {

ReadWatch::ReadWatch(const ArchiveReadOptions& options)
    : options_(options),
      start_(Now()),
      deadline_(start_ + options.timeLimit),
      nextCall_(start_ + options.progressEvery) {}

void ReadWatch::Stop(ArchiveReason why) {
  if (!stopped_) stopReason_ = why;
  stopped_ = true;
}

bool ReadWatch::Tick() {
  if (stopped_) return false;
  const Clock::time_point now = Now();
  if (now >= deadline_) {
    Stop(ArchiveReason::kTimedOut);
    return false;
  }
  if (options_.progress && now >= nextCall_) {
    progress_.elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(now - start_);
    if (!options_.progress(progress_)) {
      Stop(ArchiveReason::kStopped);
      return false;
    }
    // The next call is counted from the end of this one, so a callback that
    // paints the screen never runs back to back.
    nextCall_ = Now() + options_.progressEvery;
  }
  return true;
}

void ReadWatch::SetDecoded(int64_t bytes) {
  progress_.decoded = bytes;
  if (bytes > options_.decodeLimit) Stop(ArchiveReason::kTooMuch);
}

int ReadWatch::WaitMs() const {
  const Clock::time_point now = Now();
  Clock::time_point due = deadline_;
  if (options_.progress) due = std::min(due, nextCall_);
  if (due <= now) return 0;
  // Rounded up, so a wait never wakes just before what it waits for.
  return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(due - now).count());
}

}  // namespace archives::internal
