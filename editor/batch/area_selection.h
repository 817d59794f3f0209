#pragma once
// The areas a batch run works on, from the parameters that name them.
#include <string>
#include <vector>

#include "common/conf_text.h"
#include "editor/filelist/board.h"

// The slots of the areas named, each once, in the catalogue's order; every
// area when none is named. A parameter names the areas of that name
// (without regard to the case of a-z), as shown or as FLSEARCH.CTL writes
// it (an underscore for each blank); else the area of that number in the
// chooser (1 the first); else the areas whose file directory it is (a DOS
// path or a Linux one). False, with the first parameter that
// names no area in `unknown`, when one names none.
bool SelectAreas(const AreaTableRecord& table, const std::vector<std::string>& named, std::vector<int>& slots,
                 std::string& unknown);

// The areas each `ignore.AREA` line of zub.conf names, found as a parameter
// finds them; false, with the first line that names none in `error`.
bool FindIgnoredAreas(const AreaTableRecord& table, IgnorePatterns& ignore, ConfError& error);
