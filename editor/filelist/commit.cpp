#include "editor/filelist/commit.h"

#include <string>

#include "common/file_utils.h"
#include "console/beep.h"
#include "console/screen_output.h"
#include "editor/filelist/file_list.h"
#include "editor/filelist/list_line.h"
#include "editor/shell/start_up.h"
#include "platform/dos/dos.h"
#include "platform/dos/program_exit.h"

bool MoveFailed = false;

namespace {

constexpr const char* kSaving =
    "                      S A V I N G   A L L   C H A N G E S !                     ";
constexpr const char* kUndoing =
    "         E R R O R   W I T H   C O P Y   -   U N D O I N G   M O V E !          ";

dos::File ListOut;
dos::File ListBack;

// Lines the first write put in the list file. A move into an area that shares
// this list appends its line after them, and the rewrite keeps such lines.
int32_t LinesWritten = 0;

// The list is built whole and written at once. Each line goes with the line
// end it had (a line that had none, or a new one, with the file's own); the
// last line's end waits until the end of the file, which keeps it off when
// the list's last line had none.
std::string ListBytes;
std::string PendingEnd;

void PutLine(std::string_view bytes, std::string_view end) {
  ListBytes += PendingEnd;
  ListBytes += bytes;
  PendingEnd = end.empty() ? FileList.Form.LineEnd.View() : end;
}

// Copies the lines after the first `skip` of the list file as it is now into
// the list being written.
void KeepAppendedLines(std::string_view listPath, int32_t skip) {
  if (dos::TextOpenRead(ListBack, listPath) != dos::kOk) return;
  int32_t n = 0;
  std::string line;
  std::string end;
  while (!dos::TextEof(ListBack)) {
    CheckIo(dos::TextReadLine(ListBack, line, end));
    if (++n > skip) PutLine(line, end);
  }
  dos::Close(ListBack);
}

// Writes every kept entry to the list file, replacing it; `keepAppended`
// carries over the lines that moves appended since the first write.
void WriteList(bool keepAppended) {
  const Text<255> listPath = JoinPath(CurrentListDir, "files.bbs");
  CheckIo(dos::TextCreate(ListOut, listPath));
  ListBytes.clear();
  PendingEnd.clear();
  int32_t written = 0;
  for (int32_t i = 1; i <= EntryCount(); ++i) {
    const FileEntry& e = EntryAt(i);
    if (!e.Keep) continue;
    PutLine(EntryLine(e), e.LineEnd);
    ++written;
  }
  if (keepAppended) KeepAppendedLines(listPath, LinesWritten);
  if (!FileList.Form.LastLineOpen) ListBytes += PendingEnd;
  ListBytes += FileList.Form.Tail;
  CheckIo(dos::TextWrite(ListOut, ListBytes));
  CheckIo(dos::Close(ListOut));
  LinesWritten = written;
}

void StampFile(std::string_view sourcePath) {
  Text<78> text{"   Changing Date of "};
  text.Append(WorkEntry.Name);
  text.Append(Repeat<60>(' ', 60));
  PutText(1, 2, 13, 1, text);
  ShowScreenNow();
  dos::File f;
  // A file gone since the load is passed over.
  if (dos::RecordOpen(f, sourcePath, 1, dos::OpenMode::Read) != dos::kOk) return;
  dos::SetFileTime(f, StartStampPacked);
  dos::Close(f);
}

bool NeverMovedOrDeleted(const Text<12>& name) { return name == "FILES.BBS" || name == "FILES.RAW"; }

}  // namespace

void BeepTwice() {
  Beep();
  Beep();
}

void CommitChanges() {
  const dos::BreakHold hold;  // a signal to end the program waits until the commit is done
  MoveFailed = false;
  PutText(1, 2, 15, 4, kSaving);
  ShowScreenNow();
  WriteList(false);
  for (int32_t i = 1; i <= EntryCount(); ++i) {
    // A kept entry that is not stamped or moved asks for nothing.
    const FileEntry& e = EntryAt(i);
    if (e.Keep && !e.Stamp && !e.Move) continue;
    LoadEntry(i);
    // A name that cannot be part of a path names no file here.
    const bool hasFile = NameIsSafe(WorkEntry.Name);
    const Text<255> sourcePath = JoinPath(CurrentFileDir, hasFile ? WorkEntry.Name.View() : "");
    if (WorkEntry.Stamp && !WorkEntry.Missing && hasFile) StampFile(sourcePath);
    if (NeverMovedOrDeleted(WorkEntry.Name)) continue;
    if (WorkEntry.Move) {
      MoveToArea(i, sourcePath);
    } else if (!WorkEntry.Keep && hasFile) {
      PurgeFile(sourcePath);
    }
  }
  if (MoveFailed) {
    PutText(1, 2, 15, 4, kUndoing);
    ShowScreenNow();
    BeepTwice();
    WriteList(true);
  }
}
