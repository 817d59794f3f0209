#pragma once
// F6: edits the current entry's name on its row and renames its file.
#include "console/key.h"
#include "editor/listscreen/list_screen.h"

// Returns the key that ended the name edit.
Key RenameCurrentEntry(ListScreen& screen);
