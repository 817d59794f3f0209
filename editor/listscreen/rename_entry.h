#pragma once
// F6: edits the current entry's name on its row and renames its file.
#include "console/key.h"

// key receives the key that ended the name edit.
void RenameCurrentEntry(Key& key);
