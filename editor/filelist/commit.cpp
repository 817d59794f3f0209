#include "editor/filelist/commit.h"

#include <vector>

#include "console/beep.h"
#include "console/screen_output.h"
#include "editor/filelist/continuation.h"
#include "editor/filelist/file_list.h"
#include "editor/filelist/list_line.h"
#include "editor/filelist/own_list.h"
#include "editor/shell/start_up.h"
#include "platform/dos/dos.h"

bool MoveFailed = false;
Text<80> ChooserNotice;

namespace {

constexpr const char* kSaving =
    "                      S A V I N G   A L L   C H A N G E S !                     ";
constexpr const char* kListReadOnly =
    "  F I L E S . B B S   I S   R E A D - O N L Y   -   N O T H I N G   S A V E D   ";
constexpr const char* kUndoing =
    "         E R R O R   W I T H   C O P Y   -   U N D O I N G   M O V E !          ";

// What the answers asked for: the moves with their areas and the purges
// answered Y, in list order.
struct PlannedMove {
  int32_t entry;
  int16_t area;
};
std::vector<PlannedMove> Moves;
std::vector<int32_t> Purges;

// Gives the file the start stamp; a link gets its own date, the file it
// names is left alone. A file gone since the load is passed over.
void StampFile(std::string_view sourcePath) {
  Text<78> text{"   Changing Date of "};
  text.Append(WorkEntry.Name);
  text.Append(Repeat<60>(' ', 60));
  PutText(1, 2, 13, 1, text);
  ShowScreenNow();
  dos::SetEntryTime(sourcePath, StartStampPacked);
}

bool NeverMovedOrDeleted(const Text<12>& name) { return name == "FILES.BBS" || name == "FILES.RAW"; }

// A name that cannot be part of a path names no file here.
bool HasFile(const FileEntry& e) { return NameIsSafe(e.Name); }

Text<255> SourcePath(const FileEntry& e) { return JoinPath(CurrentFileDir, HasFile(e) ? e.Name.View() : ""); }

// Every question of the commit, in list order, before anything on disk
// changes.
void AskEverything() {
  Moves.clear();
  Purges.clear();
  for (int32_t i = 1; i <= EntryCount(); ++i) {
    // A kept entry that is not moved asks for nothing.
    const FileEntry& e = EntryAt(i);
    if (e.Keep && !e.Move) continue;
    // A continuation line names no file: its file is moved or purged for it.
    if (IsContinuationLine(i)) continue;
    LoadEntry(i);
    if (NeverMovedOrDeleted(WorkEntry.Name)) continue;
    if (WorkEntry.Move) {
      const int16_t area = AskMoveTarget(i, SourcePath(WorkEntry));
      if (area != 0) Moves.push_back({i, area});
    } else if (!WorkEntry.Keep && HasFile(WorkEntry) && AskPurge(SourcePath(WorkEntry))) {
      Purges.push_back(i);
    }
  }
}

void StampFiles() {
  for (int32_t i = 1; i <= EntryCount(); ++i) {
    const FileEntry& e = EntryAt(i);
    if (!e.Stamp || e.Missing || !HasFile(e)) continue;
    LoadEntry(i);
    StampFile(SourcePath(WorkEntry));
  }
}

void MoveFiles() {
  for (const PlannedMove& m : Moves) {
    LoadEntry(m.entry);
    MoveToArea(m.entry, SourcePath(WorkEntry), m.area);
  }
  FinishMoves();
}

void PurgeFiles() {
  // A failed delete is not reported.
  for (const int32_t i : Purges) dos::EraseFile(SourcePath(EntryAt(i)));
}

}  // namespace

void BeepTwice() {
  Beep();
  Beep();
}

void CommitChanges() {
  const dos::BreakHold hold;  // a signal to end the program waits until the commit is done
  MoveFailed = false;
  ChooserNotice = "";
  PutText(1, 2, 15, 4, kSaving);
  ShowScreenNow();
  NoteListAtCommitStart();
  // A list the save would change but cannot replace: nothing is asked or
  // done, and the area chooser says why.
  if (!CanWriteList()) {
    ChooserNotice = kListReadOnly;
    ForgetLoadedList();
    return;
  }
  AskEverything();
  // The last chooser or question is gone before the disk work starts.
  PutText(1, 2, 15, 4, kSaving);
  ShowScreenNow();
  dos::RemoveStaleTemporaries(CurrentFileDir);
  if (CurrentListDir != CurrentFileDir) dos::RemoveStaleTemporaries(CurrentListDir);
  StampFiles();
  MoveFiles();
  PurgeFiles();
  WriteList();
  if (CurrentFileDir != CurrentListDir) dos::SyncDirectory(CurrentFileDir);
  if (MoveFailed) {
    PutText(1, 2, 15, 4, kUndoing);
    ShowScreenNow();
    BeepTwice();
  }
}
