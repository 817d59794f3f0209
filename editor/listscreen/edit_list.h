#pragma once
// The edit loop over the open area's list.
#include "console/key.h"
#include "editor/listscreen/list_screen.h"

// Shows the list from its top and edits it until Esc or F1; returns that
// key. The screen's view, tags and history start afresh.
Key EditList(ListScreen& screen);
// Edits on where the screen stands (after a save called off): the view,
// the tags and the history as they were. The first screen of a visit says
// on line 2 how many files the load passed over, when it passed over any.
Key GoOnEditing(ListScreen& screen);
