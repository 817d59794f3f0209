// zub's main loop: the area chooser, a visit of the area picked (or of the
// file a find in every area picked), and the save.
#include <string>

#include "console/beep.h"
#include "console/key.h"
#include "editor/filelist/area_catalogue_file.h"
#include "editor/filelist/commit.h"
#include "editor/filelist/file_list.h"
#include "editor/filelist/list_line.h"
#include "editor/filelist/list_lock.h"
#include "editor/filelist/load_list.h"
#include "editor/listscreen/alert_line.h"
#include "editor/listscreen/edit_list.h"
#include "editor/shell/area_catalogue.h"
#include "editor/shell/board_find_screen.h"
#include "editor/shell/commit_screen.h"
#include "editor/shell/start_up.h"
#include "platform/dos/directory_index.h"
#include "platform/dos/dos.h"
#include "platform/exit/program_exit.h"
#include "platform/lists/lists.h"

namespace {

constexpr const char* kInUse =
    "              A R E A   I N   U S E   B Y   A N O T H E R   Z U B               ";

// Opens the area's list for reading; a list that does not exist reads as
// empty and is made only when a save writes one. The line-2 text that says
// why it cannot be opened, or empty.
Text<80> OpenAreaList(const AreaList& list, dos::File& listFile) {
  bool absent = false;
  switch (lists::TextOpenList(listFile, ListPathOf(list.ListDir), absent)) {
    case dos::kOk:
      return {};
    case dos::kInvalidDrive:
      return SpacedAlertText(Capitals(NoDriveMappingText(dos::UnmappedDrive(list.ListDir))));
    case dos::kPathNotFound:
      return SpacedAlertText("AREA DIRECTORY NOT FOUND");
    case dos::kDirectoryUnreadable:
      return SpacedAlertText("AREA DIRECTORY CANNOT BE READ");
    case dos::kNotRegularFile:
      return SpacedAlertText("FILES.BBS IS NO PLAIN FILE");
    default:
      return SpacedAlertText("FILES.BBS CANNOT BE READ");
  }
}

// Takes the area's list for this program alone, for as long as the visit
// lasts (also when it ends the program); false when another zub has it open.
bool LockAreaList(const AreaList& list, ListLock& lock) {
  return LockList(lock, list.ListDir) != dos::kLockViolation;
}

// The entry of the list the visit starts on: the file found by the
// chooser's find, looked up again by name when the list changed since.
int32_t StartEntry(const AreaList& list, const AreaVisit& visit) {
  if (visit.Entry == 0) return 1;
  if (visit.Entry <= list.Count() && SameIgnoringCase(list.At(visit.Entry).Name.View(), visit.Name.View()))
    return visit.Entry;
  for (int32_t i = 1; i <= list.Count(); ++i)
    if (SameIgnoringCase(list.At(i).Name.View(), visit.Name.View())) return i;
  return 1;
}

// One visit of an area: open, load, edit, and commit on F1. The notice,
// when there is one, is what the chooser says next.
void VisitArea(Console& console, Board& board, const AreaVisit& visit, Text<80>& notice) {
  const int slot = visit.Slot;
  AreaList list;
  list.FileDir = board.AreaTable.Slot[slot].FileDir;
  list.ListDir = board.AreaTable.Slot[slot].ListDir;
  dos::File listFile;
  ListLock lock;
  {
    // Opening, locking and loading the list are one operation: each
    // directory they need is read once.
    const dos::DirectoryIndex index;
    notice = OpenAreaList(list, listFile);
    if (!notice.Empty()) return;
    if (!LockAreaList(list, lock)) {
      dos::Close(listFile);
      notice = kInUse;
      return;
    }
    // A list longer than a list may be is shown, and not saved; a directory
    // that cannot be searched leaves every listed file missing.
    if (LoadList(list, listFile, board.StartStamp, PatternsOfArea(board.Options.Ignore, slot)) ==
        LoadStatus::ReadFailed)
      RuntimeIoError(dos::kReadFault);
  }
  NoteLoadedList(list);
  ListScreen screen{console, list, board};
  screen.Find.Wanted = visit.FindText;
  // A save called off at one of its questions goes back to the list as it
  // was, and F1 saves it again.
  // A save called off because a list stayed busy says so there.
  Text<80> called;
  for (Key key = EditList(screen, StartEntry(list, visit)); key == key::kF1;
       key = GoOnEditing(screen, called)) {
    ScreenCommitUi ui(console, board);
    const CommitReport report = CommitChanges(list, board, ui);
    if (report.Result == CommitReport::Outcome::ListBusy) {
      called = BusyNoticeOf(report);
      BeepTwice();
      continue;
    }
    if (report.Result != CommitReport::Outcome::CalledOff) {
      notice = ChooserNoticeOf(report);
      return;
    }
    called = Text<80>();
  }
}

}  // namespace

// The chooser comes back on the area just visited.
void RunMainLoop(Console& console, Board& board, Text<80> notice) {
  int visited = 1;
  BoardFindState find;
  for (;;) {
    const AreaPick pick = ChooseAreaOrFind(console, board, notice, visited, true);
    AreaVisit visit;
    visit.Slot = pick.Slot;
    if (pick.By == key::kCtrlF || pick.By == key::kCtrlL) {
      visit = FindInChooser(console, board, find, pick.By == key::kCtrlL, notice);
      if (visit.Slot == 0) continue;
    }
    visited = visit.Slot;
    VisitArea(console, board, visit, notice);
  }
}
