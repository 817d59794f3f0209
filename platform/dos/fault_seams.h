#pragma once
// Faults the tests inject into the file services: a rename that reports two
// file systems, a crash at the nth change to the disk, a disk that is full
// from the nth change on, directories read at every lookup; and what the
// tests and benchmarks count or reset. Off unless set.
namespace dos {

struct FaultPlan {
  bool renameCrossesDevices = false;      // MoveFile reports kNotSameDevice
  int exitAtChange = 0;                   // > 0: the process ends at that change
  void (*beforeChange)(int n) = nullptr;  // called just before the nth change
  // No directory is held between lookups: each reads it whole, as where the
  // kernel gives no change notices.
  bool holdNoDirectories = false;
  // > 0: from that change on, every write, new file and reservation of
  // space fails as on a full disk (ENOSPC).
  int noSpaceFromChange = 0;
};
constexpr int kCrashExitCode = 86;  // the exit code of such an end

// Sets the plan and starts counting changes from zero.
void SetFaults(const FaultPlan& plan);
// Directories read whole (every entry) since SetFaults.
int DirectoryReads();
// Forgets the directories held, so the next lookup in each reads it whole,
// as a first visit does.
void ForgetDirectories();

}  // namespace dos
