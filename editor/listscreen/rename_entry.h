#pragma once
// F6: edits the current entry's name on its row and renames its file.
#include "console/key.h"
#include "editor/listscreen/list_screen.h"

// Returns the key that ended the name edit. A rename is a step of the
// screen's history. Esc calls the rename off: nothing renamed, and the key
// comes back as key::kNone.
Key RenameCurrentEntry(ListScreen& screen);
