#pragma once
// The watch over one archive read: its time limit, its decode limit and the
// progress callback, shared by the reading in this process and the archivers
// it runs.
#include <chrono>
#include <cstdint>

#include "platform/archives/archives.h"

namespace archives::internal {

class ReadWatch {
 public:
  explicit ReadWatch(const ArchiveReadOptions& options);

  // Looks at the clock: calls the progress callback when it is due, and
  // stops the read when the callback says so or the time is up. False once
  // the read is stopped; stopReason() says why.
  bool Tick();
  // Counts bytes unpacked; stops the read past the decode limit.
  void SetDecoded(int64_t bytes);
  // Shows bytes received from an archiver, which the decode limit leaves aside.
  void ShowReceived(int64_t bytes) { progress_.decoded = bytes; }
  void AddMember() { ++progress_.members; }
  void SetMembers(int64_t members) { progress_.members = members; }
  void SetTool(const char* tool) { progress_.tool = tool; }

  bool Stopped() const { return stopped_; }
  ArchiveReason stopReason() const { return stopReason_; }
  // Milliseconds until the next tick is due (the callback or the end of the
  // time), for a wait on an archiver; 0 when it is due now.
  int WaitMs() const;

 private:
  using Clock = std::chrono::steady_clock;
  const ArchiveReadOptions& options_;
  Clock::time_point start_, deadline_, nextCall_;
  ArchiveProgress progress_;
  bool stopped_ = false;
  ArchiveReason stopReason_ = ArchiveReason::kFound;
  void Stop(ArchiveReason why);
  Clock::time_point Now() const { return options_.clock ? options_.clock() : Clock::now(); }
};

}  // namespace archives::internal
