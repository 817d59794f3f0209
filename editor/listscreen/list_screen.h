#pragma once
// The list editor's screen: banner, key-help line and one row per entry.
#include <cstdint>

extern int16_t TopIndex;   // entries above the page
extern int16_t CursorRow;  // 1..PageRows()

int16_t PageRows();  // screen lines - 3
void DrawListScreen();
void DrawRow(int16_t r);  // paints the working entry on line r + 2
