// The commit of an edited list: its questions, then the stamps, moves,
// purges and the rewrite of the list, in that order.
#include "editor/filelist/commit.h"

#include <algorithm>
#include <string>
#include <vector>

#include "editor/filelist/commit_plan.h"
#include "editor/filelist/commit_work.h"
#include "editor/filelist/continuation.h"
#include "editor/filelist/join_path.h"
#include "editor/filelist/list_wait.h"
#include "editor/filelist/move_to_area.h"
#include "editor/filelist/own_list.h"
#include "platform/dos/directory_index.h"
#include "platform/dos/dos.h"

namespace {

bool NeverMovedOrDeleted(std::string_view name) {
  return IsListFileName(name) || SameIgnoringCase(name, "FILES.RAW");
}

// A name that cannot be part of a path names no file here.
bool HasFile(const FileEntry& e) { return NameIsSafe(OnDiskName(e)); }

Text<255> SourcePath(const AreaList& list, const FileEntry& e) {
  return JoinPath(list.FileDir, HasFile(e) ? OnDiskName(e) : "");
}

// Only a file that could be written is offered for deleting: a missing or
// read-only file asks nothing.
bool CanPurge(std::string_view sourcePath) { return dos::OpensForWriting(sourcePath); }

// The keep flags a refused move set while the questions were asked, as
// they were before it.
struct KeepFlag {
  int32_t Entry;
  bool Keep;
};

// Puts back the keep flags the questions changed: the save is called off.
void PutBack(AreaList& list, const std::vector<KeepFlag>& rekept) {
  for (const KeepFlag& k : rekept) list.At(k.Entry).Keep = k.Keep;
}

// Every question of the commit, in list order, before anything on disk
// changes; false when the sysop called the save off at one of them, with
// every keep flag the questions changed put back. The answers go into the
// plan; what the move choosers learn, into the work; the keep flags they
// changed, into rekept.
bool AskEverything(AreaList& list, const Board& board, CommitPlan& plan, CommitWork& work, CommitUi& ui,
                   std::vector<KeepFlag>& rekept) {
  bool askPurges = true;
  const auto callOff = [&list, &rekept] {
    PutBack(list, rekept);
    return false;
  };
  for (const int32_t i : work.Asking) {
    const FileEntry& e = list.At(i);
    // A continuation line names no file: its file is moved or purged for it.
    if (IsContinuationLine(list, i)) continue;
    if (NeverMovedOrDeleted(e.Name)) continue;
    const Text<255> source = SourcePath(list, e);
    if (e.Move) {
      const bool keep = e.Keep;
      const int16_t area = AskMoveTarget(list, i, source, board, work, ui);
      if (area == CommitUi::kCallOff) return callOff();
      if (list.At(i).Keep != keep) rekept.push_back({i, keep});
      if (area != 0) plan.Moves.push_back({i, area});
    } else if (askPurges && !e.Keep && HasFile(e) && CanPurge(source)) {
      const PurgeAnswer answer = ui.AskPurge(e);
      if (answer == PurgeAnswer::CallOff) return callOff();
      if (answer == PurgeAnswer::Delete) plan.Purges.push_back(i);
      if (answer == PurgeAnswer::LeaveAll) askPurges = false;
    }
  }
  return true;
}

// Waits while another program holds a list the commit will write open for
// writing: the area's own and each destination list. lists::kListBusy
// when the wait gave up (Esc, or the time limit).
uint16_t WaitForLists(const AreaList& list, const Board& board, const CommitPlan& plan, CommitWork& work) {
  if (WaitForOwnList(list, work) != dos::kOk) return lists::kListBusy;
  std::vector<Text<255>> waited;
  for (const PlannedMove& m : plan.Moves) {
    const Text<255> path = ListPathOf(board.AreaTable.Slot[m.Area].ListDir);
    if (std::find(waited.begin(), waited.end(), path) != waited.end()) continue;
    waited.push_back(path);
    // Only another writer is waited for: the list's own last line is
    // ended when the lines go in.
    if (lists::WaitForList(path, std::string_view::npos, work.Wait) == lists::kListBusy)
      return lists::kListBusy;
  }
  return dos::kOk;
}

// Gives each file flagged so the start stamp; a link gets its own date, the
// file it names is left alone. A file gone since the load is passed over.
void StampFiles(const AreaList& list, const Board& board, const CommitPlan& plan, CommitUi& ui) {
  const dos::HostTime stamp = dos::HostTimeOf(board.StartStampPacked);
  for (const int32_t i : plan.Stamps) {
    const FileEntry& e = list.At(i);
    if (e.Missing || !HasFile(e)) continue;
    ui.Stamping(e);
    dos::SetEntryTime(SourcePath(list, e), stamp);
  }
}

// Every file moved is put in its new area first; then each destination
// list takes the lines of its files with one append and one sync, the
// changed directories are synced, and only then do copied sources go. This
// area's own list still holds every moved file's lines until its rewrite,
// after all of it.
void MoveFiles(AreaList& list, const Board& board, const CommitPlan& plan, CommitWork& work, CommitUi& ui) {
  for (const PlannedMove& m : plan.Moves)
    PlaceInArea(list, m.Entry, SourcePath(list, list.At(m.Entry)), m.Area, board, work, ui);
  FinishMoves(list, board, work, ui);
}

void PurgeFiles(const AreaList& list, const CommitPlan& plan) {
  std::vector<std::string> paths;
  paths.reserve(plan.Purges.size());
  for (const int32_t i : plan.Purges) paths.emplace_back(SourcePath(list, list.At(i)).View());
  // A failed delete is not reported.
  dos::EraseFiles(paths);
}

}  // namespace

CommitReport CommitChanges(AreaList& list, const Board& board, CommitUi& ui) {
  const dos::BreakHold hold;  // a signal to end the program waits until the commit is done
  // Each directory the commit needs is read once, and nothing of it is
  // kept after the commit.
  const dos::DirectoryIndex index;
  CommitReport report;
  CommitPlan plan;
  CommitWork work;
  ui.Saving();
  NoteListAtCommitStart(list);
  // A list the save would change but cannot replace: nothing is asked or
  // done, and the report says why.
  // A list longer than a list may be was read only in part: writing it
  // would lose the rest.
  if (list.TooLong) {
    report.Result = CommitReport::Outcome::ListTooLong;
    return report;
  }
  // The entries the commit looks at are noted in the same pass.
  const uint16_t prepared = PrepareListWrite(list, plan, work);
  if (prepared != dos::kOk) {
    report.Result =
        prepared == dos::kDiskFull ? CommitReport::Outcome::DiskFull : CommitReport::Outcome::ListReadOnly;
    ForgetLoadedList(list);
    return report;
  }
  work.Wait = CommitListWait(ui, work.LastBusy);
  std::vector<KeepFlag> rekept;
  if (!AskEverything(list, board, plan, work, ui, rekept)) {
    report.Result = CommitReport::Outcome::CalledOff;
    return report;
  }
  // A list held by another program, waited for until Esc or the time
  // limit: the save is called off as at a question.
  if (WaitForLists(list, board, plan, work) != dos::kOk) {
    PutBack(list, rekept);
    report.Result = CommitReport::Outcome::ListBusy;
    report.BusyList = work.LastBusy.listName;
    report.BusyProgram = work.LastBusy.program;
    return report;
  }
  // The last chooser or question is gone before the disk work starts.
  ui.Saving();
  // The temporaries a killed run left, as the load found them.
  dos::RemoveStaleTemporaries(list.FileDir, list.Loaded.FileDirTemporaries);
  if (list.ListDir != list.FileDir) dos::RemoveStaleTemporaries(list.ListDir, list.Loaded.ListDirTemporaries);
  StampFiles(list, board, plan, ui);
  MoveFiles(list, board, plan, work, ui);
  PurgeFiles(list, plan);
  report.ListStatus = WriteList(list, work, report.BackupCopy);
  if (report.ListStatus == lists::kListBusy) {
    report.BusyList = work.LastBusy.listName;
    report.BusyProgram = work.LastBusy.program;
  }
  if (list.FileDir != list.ListDir) dos::SyncDirectory(list.FileDir);
  report.MoveFailed = !work.Troubles.empty();
  report.MoveTroubles = work.Troubles;
  // Only a copy that failed is undone: a refused move never began.
  const bool copyFailed = std::any_of(work.Troubles.begin(), work.Troubles.end(), [](const MoveTrouble& t) {
    return t.What == MoveTrouble::Kind::CopyFailed || t.What == MoveTrouble::Kind::ListNotWritten;
  });
  if (copyFailed) ui.MovesUndone();
  return report;
}
