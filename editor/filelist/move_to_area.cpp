#include "common/file_utils.h"
#include "console/screen_output.h"
#include "editor/filelist/commit.h"
#include "editor/filelist/file_list.h"
#include "editor/filelist/list_line.h"
#include "editor/shell/area_catalogue.h"
#include "platform/dos/dos.h"

namespace {

constexpr const char* kRefused =
    "      F I L E   A L R E A D Y   E X I S T S   I N    D E S T I N A T I O N      ";

dos::File DestList;

// The move does not happen: the entry goes back into this area's list.
void Rekeep(int32_t i) {
  MoveFailed = true;
  WorkEntry.Keep = 1;
  StoreEntry(i);
}

// The copy takes the source's date; then the source goes.
void FinishMove(std::string_view sourcePath, std::string_view targetPath) {
  dos::File f;
  uint32_t packed = 0;
  bool haveTime = false;
  if (dos::RecordOpen(f, sourcePath, 1, dos::OpenMode::Read) == dos::kOk) {
    haveTime = dos::GetFileTime(f, packed) == dos::kOk;
    dos::Close(f);
  }
  dos::EraseFile(sourcePath);
  if (haveTime && dos::RecordOpen(f, targetPath, 1, dos::OpenMode::Read) == dos::kOk) {
    dos::SetFileTime(f, packed);
    dos::Close(f);
  }
}

// Appends the entry's line to the destination area's list, creating the list
// when it does not exist; the line is the one it was loaded from while the
// entry is unchanged. A list that cannot be opened, written or closed gets
// no line; the commit goes on.
void AppendToList(std::string_view listPath) {
  const uint16_t status =
      FileExists(listPath) ? dos::TextOpenAppend(DestList, listPath) : dos::TextCreate(DestList, listPath);
  if (status != dos::kOk) return;
  dos::TextWriteLine(DestList, EntryLine(WorkEntry));
  dos::Close(DestList);
}

}  // namespace

void MoveToArea(int32_t i, std::string_view sourcePath) {
  // A name that cannot be part of a path names no file to move.
  const int16_t slot = NameIsSafe(WorkEntry.Name) ? ChooseMoveTarget(WorkEntry.Name, sourcePath) : 0;
  if (slot == 0) {
    Rekeep(i);
    return;
  }
  const AreaSlot& area = AreaTable.Slot[slot];
  const Text<255> targetPath = JoinPath(area.FileDir, WorkEntry.Name);
  if (FileExists(targetPath)) {
    Rekeep(i);
    PutText(1, 2, 15, 4, kRefused);
    ShowScreenNow();
    BeepTwice();
    return;
  }
  ShowScreenNow();  // the chooser is gone before a long copy
  if (CopyFile(sourcePath, targetPath) != kCopyDone) {
    Rekeep(i);
    return;
  }
  FinishMove(sourcePath, targetPath);
  AppendToList(JoinPath(area.ListDir, "files.bbs"));
}
