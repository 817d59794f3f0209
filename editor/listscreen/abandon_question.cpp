// The question on line 2 whether to abandon the visit's changes.
#include "editor/listscreen/abandon_question.h"

#include "common/text.h"
#include "console/screen_output.h"
#include "console/window_kit.h"
#include "editor/listscreen/field_editor.h"

namespace {

constexpr std::string_view kQuestion = " Abandon all changes? > ";
constexpr int16_t kAnswerColour = 29;  // light magenta on blue

}  // namespace

bool AskAbandonChanges(ListScreen& screen) {
  const Settings& s = screen.board.ZubSettings;
  Text<80> line = kQuestion;
  line.Append(Repeat<60>(' ', 60));
  Text<1> answer{"N"};
  for (;;) {
    PutText(screen.console, 1, 2, s.SecondLineFg, s.SecondLineBg, line);
    PlaceCursor(static_cast<uint8_t>(kQuestion.size() + 1), 2);
    if (FieldEditor(screen.console, answer, 1, kAnswerColour, EndsQuestion, FieldUse::Answer) != key::kResize)
      break;
    LayOutAgain(screen);
  }
  return answer == "Y" || answer == "y";
}
