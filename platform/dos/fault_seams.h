#pragma once
// Faults the tests inject into the file services: a rename that reports two
// file systems, a crash at the nth change to the disk, and a disk that is
// full from the nth change on. Off unless set.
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
// Changes to the disk (writes, renames, links, deletions, syncs, dates,
// truncations) made since SetFaults.
int ChangesMade();

}  // namespace dos
