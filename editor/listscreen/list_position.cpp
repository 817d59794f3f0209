// Moving the cursor to an entry with its page, and drawing the entry number and count.
#include "editor/listscreen/list_position.h"

#include <string>

#include "console/screen_output.h"
#include "console/window_kit.h"

void GoToEntry(ListScreen& screen, int32_t i) {
  if (RowOf(screen, i) == 0) {
    // Whole pages from this one, down or up (rounding towards the top).
    const int32_t rows = PageRows(screen.console);
    const int32_t below = i - 1 - screen.TopIndex;
    const int32_t pages = below >= 0 ? below / rows : -((rows - 1 - below) / rows);
    screen.TopIndex += pages * rows;
    if (screen.TopIndex < 0) screen.TopIndex = 0;
    DrawListScreen(screen);
  }
  screen.CursorRow = i - screen.TopIndex;
}

uint8_t PositionColumn(const Console& console) {
  return static_cast<uint8_t>(console.ScreenColumns - kPositionWidth + 1);
}

void DrawPosition(const ListScreen& screen) {
  std::string shown;
  if (screen.list.Count() > 0)
    shown = " " + std::to_string(screen.Current()) + "/" + std::to_string(screen.list.Count()) + " ";
  const auto at = static_cast<uint8_t>(screen.console.ScreenColumns + 1 - shown.size());
  // The cells left of it as the list screen leaves them.
  if (at > PositionColumn(screen.console))
    BlankRect(screen.console, PositionColumn(screen.console), screen.console.ScreenLineCount, at - 1,
              screen.console.ScreenLineCount, 15, 0);
  const Settings& s = screen.board.ZubSettings;
  if (!shown.empty())
    PutText(screen.console, at, screen.console.ScreenLineCount, s.SecondLineFg, s.SecondLineBg, shown);
}
