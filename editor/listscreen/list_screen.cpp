#include "editor/listscreen/list_screen.h"

#include "common/text.h"
#include "console/screen_output.h"
#include "console/window_kit.h"
#include "editor/filelist/continuation.h"
#include "editor/filelist/list_line.h"
#include "editor/shell/start_up.h"

int32_t TopIndex = 0;
int32_t CursorRow = 1;

namespace {

constexpr std::string_view kKeyHelp =
    "  F1=Save F2=Del F3=Mov F4=Date F5=Sort F6=Ren F7=Tag F8=BMov F9=Comm F10=Help  ";
static_assert(kKeyHelp.size() == 80);

void AppendTwoDigits(Text<80>& row, uint16_t value) {
  value = static_cast<uint16_t>(value % 100);
  row.Append(static_cast<char>('0' + value / 10));
  row.Append(static_cast<char>('0' + value % 10));
}

}  // namespace

int32_t PageRows() { return ScreenLineCount - 3; }

uint8_t RowColour(const FileEntry& e) {
  if (e.Keep == 0) return 12;
  return IsCommentLine(e) ? 15 : 11;
}

void DrawRow(int32_t r) {
  const FileEntry& e = WorkEntry;
  const auto line = static_cast<uint8_t>(r + 2);

  // A continuation line is not a file: its text stands where it stands in
  // the line, without date or flags, in its file's colours.
  if (IsContinuationLine(TopIndex + r)) {
    PutText(1, line, RowColour(EntryAt(FileOfEntry(TopIndex + r))), 0, ShownLine(e.Line));
    return;
  }

  Text<80> row = e.Name;
  row.Append(Repeat<14>(' ', 14));
  row.Truncate(14);

  // A stamped entry shows the date the commit will give it.
  const DateTime& date = e.Stamp != 0 ? StartStamp : e.Date;
  AppendTwoDigits(row, date.Month);
  row.Append('/');
  AppendTwoDigits(row, date.Day);
  row.Append('/');
  AppendTwoDigits(row, date.Year);

  row.Append(e.Missing != 0 ? " M " : "   ");
  row.Append(e.Keep == 0 ? "D " : "  ");
  row.Append(e.Stamp != 0 ? "S " : "  ");
  row.Append(e.Move != 0 ? "T " : "  ");
  row.Append(e.Description);

  if (IsCommentLine(e)) {
    // The label takes the date and the first two flag columns.
    Text<80> comment = row.View().substr(0, 14);
    comment.Append("Comment   ");
    comment.Append(row.View().substr(24));
    row = comment;
  }

  PutText(1, line, RowColour(e), 0, row);
  if (e.Tag != 0) PutText(79, line, 14, 0, std::string_view(&kTagMarker, 1));
}

void DrawListScreen() {
  BlankRect(1, 1, 80, ScreenLineCount, 15, 0);
  PutText(1, 1, ZubSettings.TopLineFg, ZubSettings.TopLineBg, BannerText);
  PutText(1, 2, ZubSettings.SecondLineFg, ZubSettings.SecondLineBg, kKeyHelp);
  for (int32_t r = 1; r <= PageRows(); ++r) {
    const int32_t i = TopIndex + r;
    if (i > EntryCount()) break;
    LoadEntry(i);
    DrawRow(r);
  }
}
