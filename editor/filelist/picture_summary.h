#pragma once
// A GIF picture's width, height and colour count before an entry's
// description.
#include <string_view>

#include "editor/filelist/file_list.h"

// Puts the size of the picture the entry names in `fileDir` before its
// description, in place of a size the description starts with already;
// false, nothing changed, when the file is no GIF picture (its first bytes
// are not GIF87a or GIF89a) or cannot be read.
bool PictureSummary(FileEntry& e, std::string_view fileDir);
