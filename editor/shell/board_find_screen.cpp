// The chooser's find in every area: the question on line 2, the pick list of
// the matches, and the match Ctrl-L goes on to.
#include "editor/shell/board_find_screen.h"

#include <string>
#include <string_view>
#include <vector>

#include "console/pick_list.h"
#include "console/screen_output.h"
#include "console/window_kit.h"
#include "editor/filelist/board_find.h"
#include "editor/listscreen/alert_line.h"
#include "editor/listscreen/edit_commands.h"
#include "editor/listscreen/field_editor.h"
#include "editor/listscreen/list_screen.h"
#include "editor/shell/area_catalogue.h"
#include "editor/shell/start_up.h"

namespace {

constexpr std::string_view kPrompt = "  Find text in every area >";
constexpr uint8_t kAnswerColumn = 28;  // just after the ">"
constexpr int16_t kAnswerWidth = 80 - kAnswerColumn + 1;
constexpr int16_t kAnswerColour = 13;
// An item: the mark (3), the area (18), the name (12), the description, in
// the widest frame the 80 columns hold.
constexpr size_t kAreaWidth = 18;
constexpr size_t kItemWidth = 72;

void PutLine2(const Console& console, const Board& board, std::string_view text) {
  PutLine(console, 2, board.ZubSettings.SecondLineFg, board.ZubSettings.SecondLineBg, text);
}

// False when Esc called it off. A resize draws the background anew and
// asks again, the text typed kept.
bool AskText(Console& console, const Board& board, BoardFindState& find) {
  Text<80> answer;
  Key key;
  for (;;) {
    PutLine2(console, board, kPrompt);
    PlaceCursor(kAnswerColumn, 2);
    key = FieldEditor(console, answer, kAnswerWidth, kAnswerColour, NamesCommand);
    if (key != key::kResize) break;
    PaintBackground(console, board);
  }
  HideCursor();
  if (key == key::kEsc) return false;
  find.Wanted = answer;
  return true;
}

std::string Fitted(std::string_view s, size_t width) {
  std::string out(s.substr(0, width));
  out.resize(width, ' ');
  return out;
}

std::string ItemOf(const Board& board, const BoardMatch& m) {
  const char* mark = m.Missing ? "M  " : m.Unlisted ? "new" : "   ";
  std::string item = std::string(mark) + " " + Fitted(board.AreaTable.Slot[m.Slot].Name.View(), kAreaWidth) +
                     " " + Fitted(FittedName(m.Name.View(), 12), 12) + " " +
                     std::string(m.Description.View());
  return Fitted(item, kItemWidth);
}

AreaVisit VisitOf(BoardFindState& find, const BoardMatch& m) {
  find.LastSlot = m.Slot;
  find.LastEntry = m.Entry;
  return {m.Slot, m.Entry, m.Name, find.Wanted};
}

}  // namespace

AreaVisit FindInChooser(Console& console, const Board& board, BoardFindState& find, bool again,
                        Text<80>& notice) {
  const bool ask = !again || find.Wanted.Empty();
  if (ask && !AskText(console, board, find)) return {};
  PutLine2(console, board, "  Finding in every area...");
  ShowScreenNow();
  const std::vector<BoardMatch> matches = FindInBoard(board.AreaTable, find.Wanted.View(), board.StartStamp,
                                                      board.TextPage, board.Options.Ignore);
  if (matches.empty()) {
    notice = SpacedAlertText("TEXT NOT FOUND");
    return {};
  }
  if (!ask) {
    const int next = NextMatch(matches, find.LastSlot, find.LastEntry);
    return VisitOf(find, matches[static_cast<size_t>(next)]);
  }

  std::vector<std::string> items;
  for (const BoardMatch& m : matches) items.push_back(ItemOf(board, m));
  std::vector<std::string_view> views(items.begin(), items.end());
  std::string prompt = "  " + std::to_string(matches.size()) + (matches.size() == 1 ? " file" : " files");
  if (matches.size() > 255) prompt += ", the first 255 shown";
  prompt += "  Enter opens its area at the file  Escape back";
  // A resize shows the matches again at the new size, on the same one.
  PickResult r;
  for (int start = 1;; start = r.Chosen) {
    PickOptions options = PrepareChooser(console, board, true);
    options.Width = static_cast<uint8_t>(kItemWidth);
    options.StartItem = start;
    PutLine2(console, board, prompt);
    r = PickList(console, options, views);
    if (r.LastKey != key::kResize) break;
  }
  if (r.LastKey == key::kEsc || r.Chosen == 0) return {};
  return VisitOf(find, matches[static_cast<size_t>(r.Chosen - 1)]);
}
