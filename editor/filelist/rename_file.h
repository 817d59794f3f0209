#pragma once
// F6: renaming an entry's file on disk.
#include <cstdint>

#include "common/text.h"
#include "editor/filelist/file_list.h"

// Renames the file of entry i in the list's file directory to `name`, as
// typed (a change of letter case alone is a rename too), and gives the
// entry that name; false, with nothing changed, when either name cannot be
// part of a path or the rename fails.
bool RenameEntryFile(AreaList& list, int32_t i, std::string_view name);
