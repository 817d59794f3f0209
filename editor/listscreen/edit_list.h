#pragma once
// The edit loop over the open area's list.
#include "console/key.h"
#include "editor/listscreen/list_screen.h"

// Shows the list from its top and edits it until Esc or F1; returns that
// key. The screen's view, tags and history start afresh.
Key EditList(ListScreen& screen);
// The same with the cursor on entry `start` (1..Count), on the page paging
// down from the top would show it on.
Key EditList(ListScreen& screen, int32_t start);
// Edits on where the screen stands (after a save called off): the view,
// the tags and the history as they were; `notice`, when not empty, on
// line 2 says why the save did not happen. The first screen of a visit
// (EditList) says on line 2 how many files the load passed over, if any.
Key GoOnEditing(ListScreen& screen, const Text<80>& notice);
Key GoOnEditing(ListScreen& screen);
