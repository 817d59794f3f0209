#include "editor/filelist/move_to_area.h"

#include <string>
#include <vector>

#include "common/file_utils.h"
#include "editor/filelist/list_line.h"
#include "editor/filelist/own_list.h"
#include "platform/dos/dos.h"

namespace {

// Notes a directory the moves change; the first time, the temporaries a
// killed run left there go.
void NoteChangedDir(CommitPlan& plan, const Text<80>& dir) {
  for (const Text<80>& d : plan.ChangedDirs)
    if (d == dir) return;
  plan.ChangedDirs.push_back(dir);
  dos::RemoveStaleTemporaries(dir);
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

// The destination list, open for appending; a list that does not exist yet
// is made empty first, so that each line is in place once written. Null
// when it can be neither opened nor made.
DestinationList* OpenDestination(const AreaList& list, CommitPlan& plan, std::string_view listPath) {
  for (DestinationList& d : plan.DestLists)
    if (d.Open && (d.Path.View() == listPath || dos::SameFile(d.Path, listPath))) return &d;
  DestinationList& d = plan.DestLists.emplace_back();
  d.Path = listPath;
  if (!FileExists(listPath)) {
    if (dos::TextCreate(d.File, listPath) != dos::kOk || dos::Close(d.File) != dos::kOk) return nullptr;
  }
  if (dos::TextOpenAppend(d.File, listPath) != dos::kOk) return nullptr;
  d.Open = true;
  d.Own = IsOwnList(list, listPath);
  return &d;
}

// Appends the lines of the file at entry i (its own and its continuation
// lines) to the destination list and writes them out: false when they
// cannot be written whole.
bool AppendLines(const AreaList& list, CommitPlan& plan, std::string_view listPath, int32_t i) {
  DestinationList* dest = OpenDestination(list, plan, listPath);
  if (dest == nullptr) return false;
  const std::vector<std::string> lines = FileLines(list, i);
  for (const std::string& line : lines)
    if (dos::TextWriteLine(dest->File, line) != dos::kOk) return false;
  if (dos::TextFlush(dest->File) != dos::kOk) return false;
  if (dest->Own) plan.OwnLines.insert(plan.OwnLines.end(), lines.begin(), lines.end());
  return true;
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
  if (FileExists(JoinPath(area.FileDir, e.Name))) {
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
  const Text<255> targetPath = JoinPath(area.FileDir, e.Name);
  NoteChangedDir(plan, area.FileDir);
  NoteChangedDir(plan, area.ListDir);
  // Within one file system the file itself is renamed; across two it is
  // copied whole and its source deleted once its line is in the list.
  uint16_t status = dos::MoveFile(sourcePath, targetPath);
  const bool copied = status == dos::kNotSameDevice;
  if (copied) status = dos::CopyFileWhole(sourcePath, targetPath);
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
  if (!AppendLines(list, plan, ListPathOf(area.ListDir), i)) {
    // No description may be lost: the file goes back where it was.
    if (copied) {
      dos::EraseFile(targetPath);
    } else {
      dos::MoveFile(targetPath, sourcePath);
    }
    Rekeep(e, plan);
    return;
  }
  // A source that cannot be deleted keeps its line here as well.
  if (copied && dos::EraseFile(sourcePath) != dos::kOk) Rekeep(e, plan);
}

void FinishMoves(const Board& board, CommitPlan& plan) {
  for (DestinationList& d : plan.DestLists)
    if (d.Open && dos::Close(d.File) != dos::kOk) plan.MoveFailed = true;
  plan.DestLists.clear();
  for (const int16_t slot : plan.RefusedAreas) {
    NoteChangedDir(plan, board.AreaTable.Slot[slot].FileDir);
    NoteChangedDir(plan, board.AreaTable.Slot[slot].ListDir);
  }
  plan.RefusedAreas.clear();
  for (const Text<80>& dir : plan.ChangedDirs) dos::SyncDirectory(dir);
  plan.ChangedDirs.clear();
}
