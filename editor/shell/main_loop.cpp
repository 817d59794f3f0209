#include "common/file_utils.h"
#include "console/key.h"
#include "editor/filelist/commit.h"
#include "editor/filelist/file_list.h"
#include "editor/filelist/list_line.h"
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

// Held while an area is open: a second zub on the same list is refused. Let
// go when the visit ends, also when it ends the program.
struct ListLock {
  dos::File file;
  ListLock() = default;
  ListLock(const ListLock&) = delete;
  ListLock& operator=(const ListLock&) = delete;
  ~ListLock() { dos::Close(file); }
};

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

// Takes the area's list for this program alone; false when another zub has
// it open. A file system without locks does not stop the visit.
bool LockAreaList(const AreaList& list, ListLock& lock) {
  // Where the list really lies: lists linked to one shared list are one.
  return dos::LockListDirectory(lock.file, ListPathOf(list.ListDir)) != dos::kLockViolation;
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
  if (LoadList(list, listFile, board.StartStamp) == LoadStatus::TooManyFiles)
    FatalError(board, "Too many files to proccess!");
  NoteLoadedList(list);
  ListScreen screen{list, board};
  if (EditList(screen) != key::kF1) return;
  ScreenCommitUi ui(board);
  notice = ChooserNoticeOf(CommitChanges(list, board, ui));
}

}  // namespace

// The chooser comes back on the area just visited.
void RunMainLoop(Board& board) {
  Text<80> notice;
  int visited = 1;
  for (;;) {
    visited = ChooseArea(board, notice, visited);
    VisitArea(board, visited, notice);
  }
}
