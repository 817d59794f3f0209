#include "editor/filelist/rename_file.h"

#include "editor/filelist/list_line.h"
#include "platform/dos/dos.h"

bool RenameEntryFile(AreaList& list, int32_t i, Text<12> name) {
  UpcaseLetters(name);
  FileEntry& e = list.At(i);
  // Only names that cannot reach outside the file directory become paths; a
  // path is never cut: one too long for DOS is refused by it.
  if (!NameIsSafe(e.Name) || !NameIsSafe(name)) return false;
  if (dos::RenameFile(JoinPath(list.FileDir, e.Name), JoinPath(list.FileDir, name)) != dos::kOk) return false;
  e.Name = name;
  return true;
}
