#pragma once
// F6: edits the current entry's name on its row and renames its file.
#include <cstdint>

// key receives the key that ended the name edit.
void RenameCurrentEntry(int16_t& key);
