#pragma once
// How a commit asks and tells: the move choosers, the purge questions and
// what it shows while it works. The commit never draws or asks itself; the
// list screen implements this, and a batch run or a test can.
#include <cstdint>
#include <string_view>

#include "editor/filelist/file_list.h"

// A list the commit is about to write that another program holds: open
// for writing (named when it can be: Program and Pid), or with its last
// line not yet ended.
struct BusyList {
  std::string_view ListName;  // the list's file name as it stands on disk
  std::string_view Program;   // empty when it cannot be named
  int Pid = 0;
  bool LineOpen = false;
  int64_t WaitedMs = 0;  // since the wait began
};

// The sysop's answer to a purge question. LeaveAll leaves this file and
// every file the later purge questions of the save would ask about: they
// are not asked.
enum class PurgeAnswer : uint8_t { Leave, Delete, CallOff, LeaveAll };

class CommitUi {
 public:
  // ChooseMoveTarget's answer when the sysop calls the save off.
  static constexpr int16_t kCallOff = -1;

  virtual ~CommitUi() = default;
  // The commit has begun, or its questions are over and the disk work
  // starts.
  virtual void Saving() = 0;
  // The area the file of entry `e` (at sourcePath) goes to: a slot of the
  // board's area table whose file directory followed by the name is not
  // sourcePath, 0 when no area can take it, or kCallOff.
  virtual int16_t ChooseMoveTarget(const FileEntry& e, std::string_view sourcePath) = 0;
  // Whether to delete the file of entry `e` from disk, or to call the save
  // off.
  virtual PurgeAnswer AskPurge(const FileEntry& e) = 0;
  // The file of entry `e` is being given the start stamp.
  virtual void Stamping(const FileEntry& e) = 0;
  // A move was refused: the file already exists in the destination, or a
  // link cannot be moved there.
  virtual void MoveRefused(const FileEntry& e) = 0;
  // A move failed and was undone (shown once, at the end of the commit).
  virtual void MovesUndone() = 0;
  // The commit waits for a busy list: called at every step of the wait
  // (every 50 ms or so, while the wait sleeps between them); false stops
  // the wait. The commit itself gives up after kListWaitMs.
  virtual bool WaitingForList(const BusyList& busy) = 0;
};
