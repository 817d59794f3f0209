#pragma once
// F5: the sort prompt on line 2, then the sort.
#include "console/key.h"
#include "editor/listscreen/list_screen.h"

// Asks Name, File date or Description (anything else: Name), shows the
// answer and sorts the list by runs; returns the key that ended the answer.
Key SortList(ListScreen& screen);
