#pragma once
// Faults the tests inject into the file services: a rename that reports two
// file systems, a crash at the nth change to the disk, a disk that is full
// from the nth change on; and what the tests and benchmarks count. Off
// unless set.
namespace dos {

struct FaultPlan {
  bool renameCrossesDevices = false;      // MoveFile reports kNotSameDevice
  int exitAtChange = 0;                   // > 0: the process ends at that change
  void (*beforeChange)(int n) = nullptr;  // called just before the nth change
  // > 0: from that change on, every write, new file and reservation of
  // space fails as on a full disk (ENOSPC).
  int noSpaceFromChange = 0;
};
constexpr int kCrashExitCode = 86;  // the exit code of such an end

// Sets the plan and starts counting changes from zero.
void SetFaults(const FaultPlan& plan);
// Directories read whole (every entry) since SetFaults.
int DirectoryReads();

}  // namespace dos
