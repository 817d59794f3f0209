#include <deque>
#include <string>
#include <vector>

#include "common/file_utils.h"
#include "console/screen_output.h"
#include "editor/filelist/commit.h"
#include "editor/filelist/file_list.h"
#include "editor/filelist/list_line.h"
#include "editor/filelist/own_list.h"
#include "editor/shell/area_catalogue.h"
#include "platform/dos/dos.h"

namespace {

constexpr const char* kRefused =
    "      F I L E   A L R E A D Y   E X I S T S   I N    D E S T I N A T I O N      ";

// A destination list the moves of this commit append to: opened at its
// first line, written out after each line, closed (and so synced) once.
struct DestinationList {
  Text<255> path;
  dos::File file;
  bool open = false;
  bool own = false;  // this area's own list (an area sharing it)
};
std::deque<DestinationList> DestLists;

// The directories the moves changed, synced once each at the end.
std::deque<Text<80>> ChangedDirs;
// The areas of moves refused at their chooser: a killed run may have left
// a temporary there (a list being written anew) that no move of this commit
// clears.
std::deque<int16_t> RefusedAreas;

// Notes a directory the moves change; the first time, the temporaries a
// killed run left there go.
void NoteChangedDir(const Text<80>& dir) {
  for (const Text<80>& d : ChangedDirs)
    if (d == dir) return;
  ChangedDirs.push_back(dir);
  dos::RemoveStaleTemporaries(dir);
}

// The move does not happen: the entry goes back into this area's list.
void Rekeep(int32_t i) {
  MoveFailed = true;
  WorkEntry.Keep = 1;
  StoreEntry(i);
}

void Refuse(int32_t i) {
  Rekeep(i);
  PutText(1, 2, 15, 4, kRefused);
  ShowScreenNow();
  BeepTwice();
}

// The destination list, open for appending; a list that does not exist yet
// is made empty first, so that each line is in place once written. Null
// when it can be neither opened nor made.
DestinationList* OpenDestination(std::string_view listPath) {
  for (DestinationList& d : DestLists)
    if (d.open && (d.path.View() == listPath || dos::SameFile(d.path, listPath))) return &d;
  DestinationList& d = DestLists.emplace_back();
  d.path = listPath;
  if (!FileExists(listPath)) {
    if (dos::TextCreate(d.file, listPath) != dos::kOk || dos::Close(d.file) != dos::kOk) return nullptr;
  }
  if (dos::TextOpenAppend(d.file, listPath) != dos::kOk) return nullptr;
  d.open = true;
  d.own = IsOwnList(listPath);
  return &d;
}

// Appends the lines of the file at entry i (its own and its continuation
// lines) to the destination list and writes them out: false when they
// cannot be written whole.
bool AppendLines(std::string_view listPath, int32_t i) {
  DestinationList* list = OpenDestination(listPath);
  if (list == nullptr) return false;
  const std::vector<std::string> lines = FileLines(i);
  for (const std::string& line : lines)
    if (dos::TextWriteLine(list->file, line) != dos::kOk) return false;
  if (dos::TextFlush(list->file) != dos::kOk) return false;
  if (list->own)
    for (const std::string& line : lines) NoteOwnListLine(line);
  return true;
}

}  // namespace

int16_t AskMoveTarget(int32_t i, std::string_view sourcePath) {
  // A name that cannot be part of a path names no file to move.
  const int16_t slot = NameIsSafe(WorkEntry.Name) ? ChooseMoveTarget(WorkEntry.Name, sourcePath) : 0;
  if (slot == 0) {
    Rekeep(i);
    return 0;
  }
  const AreaSlot& area = AreaTable.Slot[slot];
  if (FileExists(JoinPath(area.FileDir, WorkEntry.Name))) {
    Refuse(i);
    RefusedAreas.push_back(slot);
    return 0;
  }
  return slot;
}

void MoveToArea(int32_t i, std::string_view sourcePath, int16_t slot) {
  const AreaSlot& area = AreaTable.Slot[slot];
  const Text<255> targetPath = JoinPath(area.FileDir, WorkEntry.Name);
  NoteChangedDir(area.FileDir);
  NoteChangedDir(area.ListDir);
  // Within one file system the file itself is renamed; across two it is
  // copied whole and its source deleted once its line is in the list.
  uint16_t status = dos::MoveFile(sourcePath, targetPath);
  const bool copied = status == dos::kNotSameDevice;
  if (copied) status = dos::CopyFileWhole(sourcePath, targetPath);
  // The target appeared since the chooser, or a link cannot be moved there
  // (across file systems it would have to be copied).
  if (status == dos::kFileExists || (status == dos::kAccessDenied && dos::IsLink(sourcePath))) {
    Refuse(i);
    return;
  }
  if (status != dos::kOk) {
    Rekeep(i);
    return;
  }
  if (!AppendLines(JoinPath(area.ListDir, "files.bbs"), i)) {
    // No description may be lost: the file goes back where it was.
    if (copied) {
      dos::EraseFile(targetPath);
    } else {
      dos::MoveFile(targetPath, sourcePath);
    }
    Rekeep(i);
    return;
  }
  // A source that cannot be deleted keeps its line here as well.
  if (copied && dos::EraseFile(sourcePath) != dos::kOk) Rekeep(i);
}

void FinishMoves() {
  for (DestinationList& d : DestLists)
    if (d.open && dos::Close(d.file) != dos::kOk) MoveFailed = true;
  DestLists.clear();
  for (const int16_t slot : RefusedAreas) {
    NoteChangedDir(AreaTable.Slot[slot].FileDir);
    NoteChangedDir(AreaTable.Slot[slot].ListDir);
  }
  RefusedAreas.clear();
  for (const Text<80>& dir : ChangedDirs) dos::SyncDirectory(dir);
  ChangedDirs.clear();
}
