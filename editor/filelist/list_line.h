#pragma once
// The FILES.BBS line of an entry, and the paths built from the current area.
#include <string_view>

#include "editor/filelist/file_list.h"

// The name filled with blanks to 14 columns, then the description as held
// (a line end inside it written as a blank).
Text<61> ListLine(const FileEntry& e);

// A directory text directly followed by a name. Built long enough that no
// path is ever cut: the file services refuse one above 80 characters.
Text<255> JoinPath(std::string_view dir, std::string_view name);
