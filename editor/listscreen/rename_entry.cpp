#include "editor/listscreen/rename_entry.h"

#include <utility>

#include "common/text.h"
#include "console/window_kit.h"
#include "editor/filelist/rename_file.h"
#include "editor/listscreen/edit_commands.h"
#include "editor/listscreen/field_editor.h"

Key RenameCurrentEntry(ListScreen& screen) {
  const int32_t cur = screen.Current();
  FileEntry before = screen.list.At(cur);
  Text<12> name = before.Name;
  Key key;
  for (;;) {  // a resize lays the screen out again and edits on, the name kept
    PlaceCursor(1, static_cast<uint8_t>(screen.CursorRow + 2));
    key = FieldEditor(screen.console, name, 12, RowColour(before), NamesCommand);
    if (key != key::kResize) break;
    LayOutAgain(screen);
  }
  if (key != key::kEsc && RenameEntryFile(screen.list, cur, name) &&
      EntryChanged(before, screen.list.At(cur)))
    screen.History.Renamed(cur, std::move(before), screen.list.At(cur).Name);
  DrawRow(screen, screen.CursorRow);
  return key == key::kEsc ? key::kNone : key;
}
