// The tests' fault seams and counts.
#include "platform/dos/fault_seams.h"

#include <unistd.h>

#include <cerrno>

#include "platform/dos/dos_internal.h"
#include "platform/dos/indexed_names.h"

namespace dos {

namespace {
FaultPlan plan;
int changes = 0;
}  // namespace

void SetFaults(const FaultPlan& p) {
  plan = p;
  changes = 0;
  internal::ResetDirectoryReadCount();
}

int DirectoryReads() { return internal::DirectoryReadCount(); }

namespace internal {

void ChangePoint() {
  ++changes;
  if (plan.beforeChange != nullptr) plan.beforeChange(changes);
  if (plan.exitAtChange > 0 && changes == plan.exitAtChange) _exit(kCrashExitCode);
}

bool RenameCrossesDevices() { return plan.renameCrossesDevices; }

bool DiskFull() {
  if (plan.noSpaceFromChange <= 0 || changes < plan.noSpaceFromChange) return false;
  errno = ENOSPC;
  return true;
}

}  // namespace internal

}  // namespace dos
