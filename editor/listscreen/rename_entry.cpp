#include "editor/listscreen/rename_entry.h"

#include "common/text.h"
#include "console/window_kit.h"
#include "editor/filelist/rename_file.h"
#include "editor/listscreen/field_editor.h"

Key RenameCurrentEntry(ListScreen& screen) {
  const int32_t cur = screen.Current();
  const FileEntry& e = screen.list.At(cur);
  Text<12> name = e.Name;
  PlaceCursor(1, static_cast<uint8_t>(screen.CursorRow + 2));
  const Key key = FieldEditor(name, 12, RowColour(e));
  RenameEntryFile(screen.list, cur, name);
  DrawRow(screen, screen.CursorRow);
  return key;
}
