#pragma once
// F10: the quick-help window over the list; any key or mouse action closes
// it and the screen beneath comes back.
#include "console/console.h"
#include "console/key.h"

// The key that closed the window; after key::kResize the screen beneath is
// to be drawn again (and the window shown again over it).
Key ShowQuickHelp(Console& console);
