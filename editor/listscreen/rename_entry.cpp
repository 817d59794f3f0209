#include "editor/listscreen/rename_entry.h"

#include "common/text.h"
#include "console/window_kit.h"
#include "editor/filelist/file_list.h"
#include "editor/listscreen/field_editor.h"
#include "editor/listscreen/list_screen.h"
#include "platform/dos/dos.h"

namespace {

// A path is never cut: one too long for DOS is refused by it.
Text<255> FilePath(const Text<12>& name) {
  Text<255> path = CurrentFileDir;
  path.Append(name);
  return path;
}

// Only names that cannot reach outside the file directory become paths.
bool RenameOnDisk(const Text<12>& from, const Text<12>& to) {
  if (!NameIsSafe(from) || !NameIsSafe(to)) return false;
  return dos::RenameFile(FilePath(from), FilePath(to)) == dos::kOk;
}

}  // namespace

void RenameCurrentEntry(Key& key) {
  const int32_t cur = TopIndex + CursorRow;
  LoadEntry(cur);
  Text<12> name = WorkEntry.Name;
  PlaceCursor(1, static_cast<uint8_t>(CursorRow + 2));
  key = FieldEditor(name, 12, RowColour(WorkEntry));
  UpcaseLetters(name);

  if (RenameOnDisk(WorkEntry.Name, name)) {
    WorkEntry.Name = name;
    StoreEntry(cur);
  }
  DrawRow(CursorRow);
}
