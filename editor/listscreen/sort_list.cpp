// F5: the sort prompt, its answer's mode, and sorting the list.
#include "editor/listscreen/sort_list.h"

#include "common/text.h"
#include "console/screen_output.h"
#include "console/window_kit.h"
#include "editor/filelist/sort_runs.h"
#include "editor/listscreen/edit_commands.h"
#include "editor/listscreen/field_editor.h"

namespace {

constexpr std::string_view kPrompt = "  Sort by <N>ame, <F>iledate, or <D>escription >";
constexpr uint8_t kAnswerColumn = 49;  // just after the ">"

SortMode ModeOfAnswer(const Text<1>& answer) {
  if (answer == "f" || answer == "F") return SortMode::FileDate;
  if (answer == "d" || answer == "D") return SortMode::Description;
  return SortMode::Name;
}

}  // namespace

Key SortList(ListScreen& screen) {
  const Settings& s = screen.board.ZubSettings;
  Text<78> prompt = kPrompt;
  prompt.Append(Repeat<60>(' ', 60));
  Text<1> answer("N");
  Key key;
  for (;;) {  // a resize lays the screen out again and asks again
    PutText(screen.console, 1, 2, s.SecondLineFg, s.SecondLineBg, prompt);
    PlaceCursor(kAnswerColumn, 2);
    key = FieldEditor(screen.console, answer, 1, 13, NamesCommand, FieldUse::Answer);
    if (key != key::kResize) break;
    LayOutAgain(screen);
  }
  if (key == key::kEsc) return key;

  const SortMode mode = ModeOfAnswer(answer);
  const char shown = static_cast<char>(mode);
  PutText(screen.console, kAnswerColumn, 2, 11, s.SecondLineBg, std::string_view(&shown, 1));
  const EntryOrder order = SortedOrder(screen.list, mode);
  ApplyOrder(screen.list, order);
  screen.History.Reordered(order, {});
  return key;
}
