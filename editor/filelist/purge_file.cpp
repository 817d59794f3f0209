#include "common/text.h"
#include "console/screen_output.h"
#include "console/window_kit.h"
#include "editor/filelist/commit.h"
#include "editor/filelist/file_list.h"
#include "editor/listscreen/field_editor.h"
#include "editor/shell/start_up.h"
#include "platform/dos/dos.h"

namespace {
constexpr int16_t kAnswerColour = 29;  // light magenta on blue
}

bool AskPurge(std::string_view sourcePath) {
  // Only a file that could be written is offered: a missing or read-only
  // file, a comment line or an empty name asks nothing.
  dos::File f;
  if (dos::RecordOpen(f, sourcePath, 1, dos::OpenMode::ReadWrite) != dos::kOk) return false;
  dos::Close(f);

  Text<80> question{" Purge "};
  question.Append(WorkEntry.Name);
  question.Append(" from disk? > ");
  const auto answerColumn = static_cast<uint8_t>(question.Length() + 1);
  Text<80> line = question;
  line.Append(Repeat<60>(' ', 60));
  PutText(1, 2, ZubSettings.SecondLineFg, ZubSettings.SecondLineBg, line);

  Text<1> answer{"N"};
  PlaceCursor(answerColumn, 2);
  FieldEditor(answer, 1, kAnswerColour);
  return answer == "Y" || answer == "y";
}
