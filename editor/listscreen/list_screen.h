#pragma once
// The list editor's screen: banner, key-help line and one row per entry.
#include <cstdint>

#include "editor/filelist/file_list.h"

extern int32_t TopIndex;   // entries above the page
extern int32_t CursorRow;  // 1..PageRows()

int32_t PageRows();  // screen lines - 3
void DrawListScreen();
void DrawRow(int32_t r);  // paints the working entry on line r + 2

// The colour a row of this entry is drawn in: comment lines 15, other
// entries 11, and 12 for either when the entry is dropped from the list.
uint8_t RowColour(const FileEntry& e);

// The marker written at column 79 of a tagged entry's row.
constexpr char kTagMarker = '\xAE';
