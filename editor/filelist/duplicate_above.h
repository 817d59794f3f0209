#pragma once
// Ctrl-D: the description of the entry above, with its disk number advanced.
#include <cstdint>

#include "common/text.h"
#include "editor/filelist/file_list.h"

// "[n/" with n of one or two digits becomes "[n+1/"; 10 (from 9 or 09) and
// 100 (from 99) take one place more. Anything else stays as it is.
void AdvanceDiskNumber(Text<47>& d);

// Copies the description of the entry above entry `cur` into it, advanced
// as above. Below a file with continuation lines, the description of its own
// line is the one above. Refused (false) on entry 1 and on a continuation
// line.
bool DuplicateAbove(AreaList& list, int32_t cur);
