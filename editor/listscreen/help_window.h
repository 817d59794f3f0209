#pragma once
// F10: the quick-help window over the list; any key or mouse action closes
// it and the screen beneath comes back.
#include "console/console.h"

void ShowQuickHelp(Console& console);
