// F6: editing the current entry's name on its row and renaming its file.
#include "editor/listscreen/rename_entry.h"

#include <utility>

#include "common/text.h"
#include "console/beep.h"
#include "console/window_kit.h"
#include "editor/filelist/list_line.h"
#include "editor/filelist/rename_file.h"
#include "editor/listscreen/alert_line.h"
#include "editor/listscreen/edit_commands.h"
#include "editor/listscreen/field_editor.h"
#include "platform/dos/dos.h"

Key RenameCurrentEntry(ListScreen& screen) {
  const int32_t cur = screen.Current();
  FileEntry before = screen.list.At(cur);
  // Under the long-name rule a name of up to 255 bytes is edited in a
  // field that reaches the tag column (the row's own drawing covers no
  // more), and scrolls sideways along a longer name.
  const bool longNames = dos::CurrentNameRule() == dos::NameRule::Long;
  const int16_t places = longNames ? kMaxNameLength : 12;
  const int16_t width = longNames ? static_cast<int16_t>(TagColumn(screen.console) - 1) : 12;
  if (before.Name.Length() > places) {
    PutAlertLine(screen.console, SpacedAlertText("NAME TOO LONG TO EDIT ON ITS ROW"));
    return key::kNone;
  }
  NameText name = before.Name.View();
  Key key;
  for (;;) {  // a resize lays the screen out again and edits on, the name kept
    PlaceCursor(1, static_cast<uint8_t>(screen.CursorRow + 2));
    key = FieldEditor(screen.console, name, places, RowColour(before), NamesCommand, FieldUse::Text, width);
    if (key != key::kResize) break;
    LayOutAgain(screen);
  }
  if (key != key::kEsc && !(name == before.Name.View()) && !NameReadsBack(name)) {
    // A list could not hold the name: it would not read back as itself.
    PutAlertLine(screen.console, SpacedAlertText("NO NAME A LIST CAN HOLD"));
    Beep();
  } else if (key != key::kEsc && RenameEntryFile(screen.list, cur, name) &&
             EntryChanged(before, screen.list.At(cur))) {
    screen.History.Renamed(cur, std::move(before), screen.list.At(cur).Name);
  }
  DrawRow(screen, screen.CursorRow);
  return key == key::kEsc ? key::kNone : key;
}
