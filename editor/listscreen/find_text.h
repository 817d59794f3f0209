#pragma once
// Ctrl-F and Ctrl-L: finding a text in the list from the cursor on.
#include "editor/listscreen/list_screen.h"

// Asks on line 2 for the text to find (Esc calls it off, any other key that
// ends the answer finds) and moves the cursor to the next entry holding it,
// as FindEntry finds it. Not found: a beep and a line-2 notice; the cursor
// stays.
void FindText(ListScreen& screen);

// Finds the next entry holding the text asked last, as FindText does.
void FindNext(ListScreen& screen);

// The key help comes back in place of the notice of a find that found
// nothing.
void EndFindNotice(ListScreen& screen);
