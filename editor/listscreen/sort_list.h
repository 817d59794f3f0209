#pragma once
// F5: the sort prompt on line 2, then the sort.
#include "console/key.h"
#include "editor/listscreen/list_screen.h"

// Asks Name, File date or Description (anything else: Name), shows the
// answer and sorts the list by runs, a step of the screen's history;
// returns the key that ended the answer. Esc calls the sort off: nothing is
// sorted.
Key SortList(ListScreen& screen);
