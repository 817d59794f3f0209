// F6: renaming an entry's file on disk.
#include "editor/filelist/rename_file.h"

#include "editor/filelist/join_path.h"
#include "platform/dos/dos.h"

bool RenameEntryFile(AreaList& list, int32_t i, std::string_view name) {
  FileEntry& e = list.At(i);
  const std::string from(OnDiskName(e));
  // Only names that cannot reach outside the file directory become paths; a
  // path is never cut: one too long for DOS is refused by it.
  if (!NameIsSafe(from) || !NameIsSafe(name)) return false;
  if (dos::RenameFile(JoinPath(list.FileDir, from), JoinPath(list.FileDir, name)) != dos::kOk) return false;
  e.Name = name;
  e.DiskName = name;
  return true;
}
