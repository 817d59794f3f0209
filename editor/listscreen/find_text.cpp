// Ctrl-F and Ctrl-L: asking for the text, finding it from the cursor on, and clearing the
// notice of a find that found nothing.
#include "editor/listscreen/find_text.h"

#include "console/beep.h"
#include "console/colours.h"
#include "console/screen_output.h"
#include "console/window_kit.h"
#include "editor/filelist/find_entry.h"
#include "editor/listscreen/edit_commands.h"
#include "editor/listscreen/field_editor.h"
#include "editor/listscreen/list_position.h"

namespace {

constexpr std::string_view kPrompt = "  Find text >";
constexpr uint8_t kAnswerColumn = 14;  // just after the ">"
constexpr int16_t kAnswerWidth = 80 - kAnswerColumn + 1;
constexpr int16_t kAnswerColour = 13;
constexpr std::string_view kNotFound =
    "                          T E X T   N O T   F O U N D                           ";
static_assert(kNotFound.size() == 80);

void FindFromCursor(ListScreen& screen) {
  const int32_t found = FindEntry(screen.list, screen.Current(), screen.Find.Wanted, screen.board.TextPage);
  if (found == 0) {
    PutText(screen.console, 1, 2, colour::kAlertFg, colour::kAlertBg, kNotFound);
    screen.Find.NoticeShown = true;
    Beep();
    return;
  }
  GoToEntry(screen, found);
}

}  // namespace

void FindText(ListScreen& screen) {
  const Settings& s = screen.board.ZubSettings;
  Text<80> prompt = kPrompt;
  prompt.Append(Repeat<80>(' ', 80));
  Text<80> answer;
  Key key;
  for (;;) {  // a resize lays the screen out again and asks again, the text kept
    PutText(screen.console, 1, 2, s.SecondLineFg, s.SecondLineBg, prompt);
    PlaceCursor(kAnswerColumn, 2);
    // The keys of the list's commands end the text, and find it unless Esc.
    key = FieldEditor(screen.console, answer, kAnswerWidth, kAnswerColour, NamesCommand);
    if (key != key::kResize) break;
    LayOutAgain(screen);
  }
  DrawKeyHelp(screen);
  if (key == key::kEsc) return;
  screen.Find.Wanted = answer;
  FindFromCursor(screen);
}

void FindNext(ListScreen& screen) { FindFromCursor(screen); }

void EndFindNotice(ListScreen& screen) {
  if (!screen.Find.NoticeShown) return;
  DrawKeyHelp(screen);
  screen.Find.NoticeShown = false;
}
