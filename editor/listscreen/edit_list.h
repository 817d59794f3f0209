#pragma once
// The edit loop over the open area's list.
#include "console/key.h"
#include "editor/listscreen/list_screen.h"

// Shows the list from its top and edits it until Esc or F1; returns that
// key. The screen's view and tags start afresh.
Key EditList(ListScreen& screen);
