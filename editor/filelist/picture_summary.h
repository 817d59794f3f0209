#pragma once
// A GIF picture's width, height and colour count before an entry's
// description.
#include <string_view>

#include "editor/filelist/file_list.h"

// Puts the size of the picture the entry names in `fileDir` before its
// description; nothing when the file cannot be read as one.
void PictureSummary(FileEntry& e, std::string_view fileDir);
