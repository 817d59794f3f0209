// Holding breaks: the signals that ask the program to stop wait while work
// that must not stop half-way runs.
#include <csignal>

#include "platform/dos/dos.h"
#include "platform/dos/dos_internal.h"

namespace dos {

namespace {

int holds = 0;

sigset_t Breaks() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGHUP);
  sigaddset(&set, SIGTERM);
  return set;
}

}  // namespace

void HoldBreaks() {
  internal::RegisterEndSteps();
  if (holds++ > 0) return;
  const sigset_t set = Breaks();
  sigprocmask(SIG_BLOCK, &set, nullptr);
}

void ReleaseBreaks() {
  if (holds == 0 || --holds > 0) return;
  // A break that came meanwhile acts here.
  const sigset_t set = Breaks();
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

}  // namespace dos

namespace dos::internal {

void EndBreakHolds() {
  if (holds == 0) return;
  holds = 1;
  ReleaseBreaks();
}

}  // namespace dos::internal
