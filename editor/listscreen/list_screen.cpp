// Drawing the list editor's screen: each entry's row and colour, the whole name, the key-help
// line, and laying out the page again.
#include "editor/listscreen/list_screen.h"

#include "common/text.h"
#include "console/screen_output.h"
#include "console/window_kit.h"
#include "editor/filelist/continuation.h"
#include "editor/filelist/list_line.h"
#include "editor/listscreen/list_position.h"
#include "platform/charset/utf8_name.h"

namespace {

constexpr std::string_view kKeyHelp =
    "  F1=Save F2=Del F3=Mov F4=Date F5=Sort F6=Ren F7=Tag F8=BMov F9=Comm F10=Help  ";
static_assert(kKeyHelp.size() == 80);

void AppendTwoDigits(Text<255>& row, uint16_t value) {
  value = static_cast<uint16_t>(value % 100);
  row.Append(static_cast<char>('0' + value / 10));
  row.Append(static_cast<char>('0' + value % 10));
}

}  // namespace

int32_t PageRows(const Console& console) { return console.ScreenLineCount - 3; }

uint8_t TagColumn(const Console& console) { return static_cast<uint8_t>(console.ScreenColumns - 1); }

int16_t DescriptionWidth(const Console& console) {
  return static_cast<int16_t>(TagColumn(console) - kDescriptionColumn);
}

int32_t RowOf(const ListScreen& screen, int32_t i) {
  return i > screen.TopIndex && i <= screen.TopIndex + PageRows(screen.console) ? i - screen.TopIndex : 0;
}

uint8_t RowColour(const FileEntry& e) {
  if (!e.Keep) return 12;
  return IsCommentLine(e) ? 15 : 11;
}

void DrawRow(const ListScreen& screen, int32_t r) {
  const AreaList& list = screen.list;
  const int32_t i = screen.TopIndex + r;
  const FileEntry& e = list.At(i);
  const auto line = static_cast<uint8_t>(r + 2);

  // A continuation line is not a file: its text stands where it stands in
  // the line, without date or flags, in its file's colours; an arrow at the
  // right edge when it goes on past the screen.
  if (IsContinuationLine(list, i)) {
    const uint8_t colour = RowColour(list.At(FileOfEntry(list, i)));
    const auto columns = static_cast<size_t>(screen.console.ScreenColumns);
    const Text<255> wide = ShownLine(e.Line, pc::kMaxColumns);
    PutBoardText(screen.console, 1, line, ColourAttribute(colour, 0), wide.View().substr(0, columns));
    if (wide.View().find_first_not_of(' ', columns) != std::string_view::npos)
      PutText(screen.console, static_cast<uint8_t>(columns), line, colour, 0,
              std::string_view(&kMoreText, 1));
    return;
  }

  // A name too long for its column shows its start and a mark; the whole
  // name stands on line 2 while the cursor is on it.
  const std::string shown = charset::PcTextOfName(e.Name);
  Text<255> row = std::string_view(shown).substr(0, 12);
  if (shown.size() > 12) row.Append(kLongNameMark);
  row.Append(Repeat<14>(' ', 14));
  row.Truncate(14);

  // A stamped entry shows the date the commit will give it.
  const DateTime& date = e.Stamp ? screen.board.StartStamp : e.Date;
  AppendTwoDigits(row, date.Month);
  row.Append('/');
  AppendTwoDigits(row, date.Day);
  row.Append('/');
  AppendTwoDigits(row, date.Year);

  row.Append(e.Missing ? " M " : "   ");
  row.Append(!e.Keep ? "D " : "  ");
  row.Append(e.Stamp ? "S " : "  ");
  row.Append(e.Move ? "T " : "  ");
  // As much of the description, and of what its line holds after it, as
  // the field's width shows; an arrow at its edge when the text goes on.
  const std::string wide = WideDescription(e);
  const auto width = static_cast<size_t>(DescriptionWidth(screen.console));
  row.Append(std::string_view(wide).substr(0, width));
  const bool goesOn = wide.size() > width && wide.find_first_not_of(' ', width) != std::string::npos;

  if (IsCommentLine(e)) {
    // The label takes the date and the first two flag columns.
    Text<255> comment = row.View().substr(0, 14);
    comment.Append("Comment   ");
    comment.Append(row.View().substr(24));
    row = comment;
  }

  PutBoardText(screen.console, 1, line, ColourAttribute(RowColour(e), 0), row);
  if (goesOn)
    PutText(screen.console, static_cast<uint8_t>(kDescriptionColumn + width - 1), line, RowColour(e), 0,
            std::string_view(&kMoreText, 1));
  if (e.Tag)
    PutText(screen.console, TagColumn(screen.console), line, 14, 0, std::string_view(&kTagMarker, 1));
}

void LayOutAgain(ListScreen& screen) {
  const int32_t current = screen.Current();
  const int32_t rows = PageRows(screen.console);
  if (screen.CursorRow > rows) {
    screen.TopIndex = current - rows;
    screen.CursorRow = rows;
  }
  DrawListScreen(screen);
  DrawPosition(screen);
}

std::string FittedName(std::string_view name, size_t room) {
  std::string shown = charset::PcTextOfName(name);
  if (shown.size() > room && room > 0) {
    shown.resize(room - 1);
    shown.push_back(kLongNameMark);
  }
  return shown;
}

bool NameOverflows(const FileEntry& e) { return charset::PcTextOfName(e.Name).size() > 12; }

void DrawWholeName(const ListScreen& screen, const FileEntry& e) {
  const Settings& s = screen.board.ZubSettings;
  PutLine(screen.console, 2, s.SecondLineFg, s.SecondLineBg, " " + charset::PcTextOfName(e.Name));
}

void DrawKeyHelp(const ListScreen& screen) {
  const Settings& s = screen.board.ZubSettings;
  PutLine(screen.console, 2, s.SecondLineFg, s.SecondLineBg, kKeyHelp);
}

void DrawListScreen(const ListScreen& screen) {
  const Settings& s = screen.board.ZubSettings;
  BlankRect(screen.console, 1, 1, screen.console.ScreenColumns, screen.console.ScreenLineCount, 15, 0);
  PutLine(screen.console, 1, s.TopLineFg, s.TopLineBg, screen.board.BannerText);
  DrawKeyHelp(screen);
  for (int32_t r = 1; r <= PageRows(screen.console) && screen.TopIndex + r <= screen.list.Count(); ++r)
    DrawRow(screen, r);
}
