#pragma once
// Where the cursor is in the list: moving it to an entry with the page that
// paging would show there, and the entry's number and the count on the
// screen's last line, which the list leaves blank.
#include <cstdint>

#include "editor/listscreen/list_screen.h"

// Puts the cursor on entry i (1..Count). The page changes, and is drawn,
// only when the entry is not on it: to the page PgDn or PgUp steps from
// this one reach, never above the top of the list.
void GoToEntry(ListScreen& screen, int32_t i);

// "2973/6349" (the cursor's entry, the count) at the right end of the last
// screen line, in the second line's colours; blank for an empty list.
// Writes only its own cells, PositionColumn to the last column.
void DrawPosition(const ListScreen& screen);

// The first column of the position: room for " 65535/65535 " at the right
// end of the line (68 on 80 columns).
constexpr uint8_t kPositionWidth = 13;
uint8_t PositionColumn(const Console& console);
