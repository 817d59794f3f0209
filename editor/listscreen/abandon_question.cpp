#include "editor/listscreen/abandon_question.h"

#include "common/text.h"
#include "console/screen_output.h"
#include "console/window_kit.h"
#include "editor/listscreen/field_editor.h"

namespace {

constexpr std::string_view kQuestion = " Abandon all changes? > ";
constexpr int16_t kAnswerColour = 29;  // light magenta on blue

}  // namespace

bool AskAbandonChanges(const ListScreen& screen) {
  const Settings& s = screen.board.ZubSettings;
  Text<80> line = kQuestion;
  line.Append(Repeat<60>(' ', 60));
  PutText(screen.console, 1, 2, s.SecondLineFg, s.SecondLineBg, line);

  Text<1> answer{"N"};
  PlaceCursor(static_cast<uint8_t>(kQuestion.size() + 1), 2);
  FieldEditor(screen.console, answer, 1, kAnswerColour, EndsQuestion, FieldUse::Answer);
  return answer == "Y" || answer == "y";
}
