#pragma once
// Esc in a list the visit changed: the question on line 2 whether to
// abandon the changes.
#include "editor/listscreen/list_screen.h"

// Asks " Abandon all changes? > " with the answer N preset; true only when
// the answer is Y (or y). N, Enter and Esc keep the changes.
// A resize lays the screen out again and asks again, the answer kept.
bool AskAbandonChanges(ListScreen& screen);
