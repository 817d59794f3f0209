#include "editor/filelist/move_to_area.h"

#include <string>
#include <vector>

#include "common/file_utils.h"
#include "editor/filelist/continuation.h"
#include "editor/filelist/list_append.h"
#include "editor/filelist/list_line.h"
#include "editor/filelist/own_list.h"
#include "platform/dos/dos.h"

namespace {

// Notes a directory the moves change; the first time, the temporaries a
// killed run left there go, when its names are at hand (a directory read
// for nothing else is not read for them: the commit of its own area clears
// them).
void NoteChangedDir(CommitPlan& plan, const Text<80>& dir) {
  for (const Text<80>& d : plan.ChangedDirs)
    if (d == dir) return;
  plan.ChangedDirs.push_back(dir);
  dos::RemoveStaleTemporaries(dir, false);
}

// The move does not happen: the entry goes back into this area's list.
void Rekeep(FileEntry& e, CommitPlan& plan) {
  plan.MoveFailed = true;
  e.Keep = true;
}

void Refuse(FileEntry& e, CommitPlan& plan, CommitUi& ui) {
  Rekeep(e, plan);
  ui.MoveRefused(e);
}

// Appends the lines of the file at entry i (its own and its continuation
// lines) to the destination list, found by its name at this moment and
// written with one append (or rebuilt before its Ctrl-Z), so that what
// another program or another zub writes to it meanwhile stays; a status
// other than kOk when they are not there, whole.
uint16_t AppendLines(const AreaList& list, CommitPlan& plan, std::string_view listPath, int32_t i) {
  const std::vector<std::string> lines = FileLines(list, i);
  const uint16_t status = AppendToList(listPath, lines);
  if (status == dos::kOk && IsOwnList(list, listPath))
    plan.OwnLines.insert(plan.OwnLines.end(), lines.begin(), lines.end());
  return status;
}

// Whether the destination list can take the file's lines without passing
// the most lines a list may hold.
bool HasRoomFor(const AreaList& list, std::string_view listPath, int32_t i) {
  int32_t lines = 0;
  if (dos::CountListLines(listPath, lines) != dos::kOk) return true;  // the append says what is wrong
  return lines + (LastLineWith(list, i) - i + 1) <= dos::kMaxListLines;
}

}  // namespace

int16_t AskMoveTarget(AreaList& list, int32_t i, std::string_view sourcePath, const Board& board,
                      CommitPlan& plan, CommitUi& ui) {
  FileEntry& e = list.At(i);
  // A name that cannot be part of a path names no file to move.
  const int16_t slot = NameIsSafe(e.Name) ? ui.ChooseMoveTarget(e, sourcePath) : 0;
  if (slot == CommitUi::kCallOff) return slot;
  if (slot == 0) {
    Rekeep(e, plan);
    return 0;
  }
  const AreaSlot& area = board.AreaTable.Slot[slot];
  // A name the area holds in any letter case refuses the move; so does a
  // list that would grow past the most lines a list may hold.
  if (FileExists(JoinPath(area.FileDir, OnDiskName(e))) || !HasRoomFor(list, ListPathOf(area.ListDir), i)) {
    Refuse(e, plan, ui);
    plan.RefusedAreas.push_back(slot);
    return 0;
  }
  return slot;
}

void MoveToArea(AreaList& list, int32_t i, std::string_view sourcePath, int16_t slot, const Board& board,
                CommitPlan& plan, CommitUi& ui) {
  FileEntry& e = list.At(i);
  const AreaSlot& area = board.AreaTable.Slot[slot];
  // The file keeps the name it had on disk, letter case and all.
  const Text<255> targetPath = JoinPath(area.FileDir, OnDiskName(e));
  NoteChangedDir(plan, area.FileDir);
  NoteChangedDir(plan, area.ListDir);
  // Within one file system the file itself is renamed; across two it is
  // copied whole, and its source deleted only once its line is in the list
  // and the destination's directories are on disk, and only while its name
  // still holds the file copied.
  uint16_t status = dos::MoveFile(sourcePath, targetPath);
  const bool copied = status == dos::kNotSameDevice;
  dos::FileId copy;
  if (copied) status = dos::CopyFileWhole(sourcePath, targetPath, copy);
  // The target appeared since the chooser, or a link cannot be moved there
  // (across file systems it would have to be copied).
  if (status == dos::kFileExists || (status == dos::kAccessDenied && dos::IsLink(sourcePath))) {
    Refuse(e, plan, ui);
    return;
  }
  if (status != dos::kOk) {
    Rekeep(e, plan);
    return;
  }
  status = AppendLines(list, plan, ListPathOf(area.ListDir), i);
  if (status != dos::kOk) {
    // No description may be lost: the file goes back where it was.
    if (copied) {
      dos::EraseFile(targetPath);
    } else {
      dos::MoveFile(targetPath, sourcePath);
    }
    if (status == dos::kListFull) {
      Refuse(e, plan, ui);
    } else {
      Rekeep(e, plan);
    }
    return;
  }
  if (!copied) return;
  dos::SyncDirectory(area.FileDir);
  if (area.ListDir != area.FileDir) dos::SyncDirectory(area.ListDir);
  // A source that cannot be deleted, or whose name holds another file now,
  // keeps its line here as well.
  if (dos::DeleteCopiedSource(sourcePath, copy) != dos::kOk) Rekeep(e, plan);
}

void FinishMoves(const Board& board, CommitPlan& plan) {
  for (const int16_t slot : plan.RefusedAreas) {
    NoteChangedDir(plan, board.AreaTable.Slot[slot].FileDir);
    NoteChangedDir(plan, board.AreaTable.Slot[slot].ListDir);
  }
  plan.RefusedAreas.clear();
  for (const Text<80>& dir : plan.ChangedDirs) dos::SyncDirectory(dir);
  plan.ChangedDirs.clear();
}
