#include "common/file_utils.h"
#include "console/key.h"
#include "editor/filelist/commit.h"
#include "editor/filelist/file_list.h"
#include "editor/filelist/list_line.h"
#include "editor/filelist/list_lock.h"
#include "editor/filelist/load_list.h"
#include "editor/listscreen/edit_list.h"
#include "editor/shell/area_catalogue.h"
#include "editor/shell/commit_screen.h"
#include "editor/shell/start_up.h"
#include "platform/dos/dos.h"
#include "platform/dos/program_exit.h"

namespace {

constexpr const char* kInUse =
    "              A R E A   I N   U S E   B Y   A N O T H E R   Z U B               ";

// Opens the area's list for reading, creating it empty when there is none;
// false when it exists but cannot be opened.
bool OpenAreaList(const Board& board, const AreaList& list, dos::File& listFile) {
  const Text<255> listPath = ListPathOf(list.ListDir);
  if (!FileExists(listPath)) {
    if (dos::TextCreate(listFile, listPath) != dos::kOk) {
      Text<80> message{"Error creating "};
      message.Append(listPath);
      FatalError(board, message);
    }
    CheckIo(dos::Close(listFile));
  }
  return dos::TextOpenRead(listFile, listPath) == dos::kOk;
}

// Takes the area's list for this program alone, for as long as the visit
// lasts (also when it ends the program); false when another zub has it open.
bool LockAreaList(const AreaList& list, ListLock& lock) {
  return LockList(lock, list.ListDir) != dos::kLockViolation;
}

// One visit of the area in `slot`: open, load, edit, and commit on F1. The
// notice, when there is one, is what the chooser says next.
void VisitArea(Board& board, int slot, Text<80>& notice) {
  AreaList list;
  list.FileDir = board.AreaTable.Slot[slot].FileDir;
  list.ListDir = board.AreaTable.Slot[slot].ListDir;
  dos::File listFile;
  if (!OpenAreaList(board, list, listFile)) return;
  ListLock lock;
  if (!LockAreaList(list, lock)) {
    dos::Close(listFile);
    notice = kInUse;
    return;
  }
  // A directory that cannot be searched leaves every listed file missing.
  const LoadStatus loaded = LoadList(list, listFile, board.StartStamp);
  if (loaded == LoadStatus::TooManyFiles) FatalError(board, "Too many files to proccess!");
  if (loaded == LoadStatus::ReadFailed) RuntimeIoError(dos::kReadFault);
  NoteLoadedList(list);
  ListScreen screen{list, board};
  if (EditList(screen) != key::kF1) return;
  ScreenCommitUi ui(board);
  notice = ChooserNoticeOf(CommitChanges(list, board, ui));
}

}  // namespace

void RunMainLoop(Board& board) {
  Text<80> notice;
  for (;;) VisitArea(board, ChooseArea(board, notice), notice);
}
