// The commit on the screen: its texts on line 2, the move chooser, the
// purge question and the notice after it.
#include "editor/shell/commit_screen.h"

#include <string>
#include <vector>

#include "console/beep.h"
#include "console/colours.h"
#include "console/keyboard.h"
#include "console/screen_output.h"
#include "console/window_kit.h"
#include "editor/listscreen/alert_line.h"
#include "editor/listscreen/field_editor.h"
#include "editor/listscreen/list_screen.h"
#include "editor/shell/area_catalogue.h"
#include "platform/charset/utf8_name.h"
#include "platform/dos/dos.h"
#include "platform/lists/lists.h"

namespace {

constexpr const char* kSaving =
    "                      S A V I N G   A L L   C H A N G E S !                     ";
constexpr const char* kListReadOnly =
    "  F I L E S . B B S   I S   R E A D - O N L Y   -   N O T H I N G   S A V E D   ";
constexpr const char* kUndoing =
    "         E R R O R   W I T H   C O P Y   -   U N D O I N G   M O V E !          ";
constexpr const char* kRefused =
    "      F I L E   A L R E A D Y   E X I S T S   I N    D E S T I N A T I O N      ";

constexpr int16_t kAnswerColour = 29;  // light magenta on blue

// A wait done within this time shows nothing.
constexpr int64_t kWaitShownAfterMs = 300;

// The alert line, shown at once: the commit's work does not wait for keys.
void Alert(const Console& console, std::string_view text) {
  PutAlertLine(console, text);
  ShowScreenNow();
}

// Why a disk operation failed, in a few words.
std::string CauseOf(uint16_t status) {
  switch (status) {
    case dos::kDiskFull:
      return "NO ROOM ON THE DISK";
    case dos::kAccessDenied:
      return "ACCESS DENIED";
    case dos::kFileNotFound:
      return "THE FILE IS GONE";
    case dos::kPathNotFound:
    case dos::kInvalidDrive:
      return "NO SUCH DIRECTORY";
    case dos::kSourceChanged:
      return "THE FILE KEPT CHANGING";
    case lists::kListBusy:
      return "ANOTHER PROGRAM HOLDS IT";
    default:
      return "DOS ERROR " + std::to_string(status);
  }
}

std::string TroubleText(const MoveTrouble& t) {
  using Kind = MoveTrouble::Kind;
  const std::string name(t.Name.View());
  const std::string area(t.AreaName.View());
  switch (t.What) {
    case Kind::NoArea:
      return "NOT MOVED: NO OTHER AREA CAN TAKE " + name;
    case Kind::Exists:
      return "NOT MOVED: " + area + " ALREADY HOLDS " + name;
    case Kind::ListFull:
      return "NOT MOVED: " + name + " - THE LIST OF " + area + " IS FULL";
    case Kind::Link:
      return "NOT MOVED: " + name + " IS A LINK, " + area + " ON ANOTHER DISK";
    case Kind::CopyFailed:
      return "ERROR WITH COPY OF " + name + " TO " + area + ": " + CauseOf(t.Status);
    case Kind::ListNotWritten:
      return "NOT MOVED: " + name + " - LIST OF " + area + ": " + CauseOf(t.Status);
    case Kind::SourceNotErased:
      return name + " COPIED TO " + area + ", NOT DELETED HERE: LISTED IN BOTH";
  }
  return {};
}

// The first move that did not happen, and how many more did not, centred.
Text<80> MoveTroubleNotice(const std::vector<MoveTrouble>& troubles) {
  std::string text = TroubleText(troubles.front());
  if (troubles.size() > 1) text += "  (+" + std::to_string(troubles.size() - 1) + " MORE)";
  return CentredText(text);
}

}  // namespace

void ScreenCommitUi::Saving() { Alert(console_, kSaving); }

int16_t ScreenCommitUi::ChooseMoveTarget(const FileEntry& e, std::string_view sourcePath) {
  return ::ChooseMoveTarget(console_, board_, OnDiskName(e), sourcePath);
}

// Esc calls the save off; y deletes the file; o leaves it and every file
// the later questions of this save would ask about; Enter, N or any other
// answer leaves it.
PurgeAnswer ScreenCommitUi::AskPurge(const FileEntry& e) {
  // The question fits the 80 columns with its answer: a long name takes the
  // room of the key help, which then shrinks to its keys.
  constexpr std::string_view kHelp = "    y=yes  N=no  o=none  Esc=stop saving";
  constexpr std::string_view kShortHelp = "  y/N/o/Esc";
  constexpr size_t kAround = 7 + 14 + 1;  // " Purge ", " from disk? > ", the answer
  const std::string full = charset::PcTextOfName(e.Name);
  const bool roomy = full.size() + kAround + kHelp.size() <= 80;
  Text<80> question{" Purge "};
  question.Append(roomy ? full : FittedName(e.Name, 80 - kAround - kShortHelp.size()));
  question.Append(" from disk? > ");
  const auto answerColumn = static_cast<uint8_t>(question.Length() + 1);
  Text<80> line = question;
  line.Append(roomy ? kHelp : kShortHelp);
  line.Append(Repeat<60>(' ', 60));
  Text<1> answer{"N"};
  Key key;
  for (;;) {
    PutText(console_, 1, 2, board_.ZubSettings.SecondLineFg, board_.ZubSettings.SecondLineBg, line);
    PlaceCursor(answerColumn, 2);
    key = FieldEditor(console_, answer, 1, kAnswerColour, EndsQuestion, FieldUse::Answer);
    if (key != key::kResize) break;
    // The list is drawn again when the save is over; meanwhile the banner
    // over an empty screen, and the question again.
    BlankRect(console_, 1, 1, console_.ScreenColumns, console_.ScreenLineCount, 15, 0);
    PutLine(console_, 1, board_.ZubSettings.TopLineFg, board_.ZubSettings.TopLineBg, board_.BannerText);
  }
  if (key == key::kEsc) return PurgeAnswer::CallOff;
  if (answer == "o" || answer == "O") return PurgeAnswer::LeaveAll;
  return answer == "Y" || answer == "y" ? PurgeAnswer::Delete : PurgeAnswer::Leave;
}

void ScreenCommitUi::Stamping(const FileEntry& e) {
  Text<78> text{"   Changing Date of "};
  text.Append(FittedName(e.Name, 78 - text.Length()));
  text.Append(Repeat<60>(' ', 60));
  PutText(console_, 1, 2, 13, 1, text);
  ShowScreenNow();
}

void ScreenCommitUi::MoveRefused(const FileEntry& /*e*/) {
  Alert(console_, kRefused);
  BeepTwice();
}

void ScreenCommitUi::MovesUndone() {
  Alert(console_, kUndoing);
  BeepTwice();
}

Text<80> WaitingText(const BusyList& busy) {
  std::string text = "waiting for ";
  if (!busy.Program.empty()) {
    text += std::string(busy.Program) + " (pid " + std::to_string(busy.Pid) + ") to close ";
  } else if (busy.LineOpen) {
    text += "the last line of ";
  } else {
    text += "another program to close ";
  }
  text += std::string(busy.ListName);
  if (busy.Program.empty() && busy.LineOpen) text += " to end";
  text += "   Esc stops";
  text.resize(80, ' ');
  return Text<80>(text);
}

bool ScreenCommitUi::WaitingForList(const BusyList& busy) {
  if (TakeWaitingEsc()) return false;
  if (busy.WaitedMs >= kWaitShownAfterMs) {
    PutText(console_, 1, 2, colour::kLightMagenta, colour::kBlue, WaitingText(busy));
    ShowScreenNow();
  }
  return true;
}

namespace {

// The list's name in capitals, as the alerts show names.
std::string BusyName(const CommitReport& report) {
  return report.BusyList.empty() ? "FILES.BBS" : Capitals(report.BusyList);
}

}  // namespace

Text<80> BusyNoticeOf(const CommitReport& report) {
  return SpacedAlertText(BusyName(report) + " BUSY - NOTHING SAVED");
}

Text<80> ChooserNoticeOf(const CommitReport& report) {
  using Outcome = CommitReport::Outcome;
  if (report.Result == Outcome::ListReadOnly) return Text<80>(kListReadOnly);
  if (report.Result == Outcome::DiskFull) return SpacedAlertText("NO ROOM ON THE DISK - NOTHING SAVED");
  if (report.Result == Outcome::ListTooLong) return SpacedAlertText("LIST TOO LONG - NOTHING SAVED");
  if (report.ListStatus == dos::kDiskFull) return SpacedAlertText("NO ROOM FOR FILES.BBS - LEFT AS IT WAS");
  if (report.ListStatus == lists::kListBusy)
    return SpacedAlertText(BusyName(report) + " BUSY - LEFT AS IT WAS");
  if (report.ListStatus == dos::kOtherVersionNotKept)
    return SpacedAlertText("LIST CHANGED ELSEWHERE - LEFT AS IT WAS");
  if (report.ListStatus != dos::kOk) return SpacedAlertText("FILES.BBS COULD NOT BE WRITTEN");
  if (!report.MoveTroubles.empty()) return MoveTroubleNotice(report.MoveTroubles);
  if (!report.BackupCopy.empty()) return SpacedAlertText("CHANGED LIST KEPT AS " + report.BackupCopy);
  return {};
}
