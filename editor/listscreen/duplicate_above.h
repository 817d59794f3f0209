#pragma once
// Ctrl-D: the description of the entry above, with its disk number advanced.
#include "common/text.h"

// "[n/" with n of one or two digits becomes "[n+1/"; 10 (from 9 or 09) and
// 100 (from 99) take one place more. Anything else stays as it is.
void AdvanceDiskNumber(Text<47>& d);

// Copies the description of the entry above the cursor into the current
// entry, advanced as above, and redraws the row. Refused on entry 1.
void DuplicateAbove();
