#pragma once
// Ctrl-F and Ctrl-L in the area chooser: finding a text in every area and
// picking the file to open.
#include <cstdint>

#include "common/text.h"
#include "console/console.h"
#include "editor/filelist/board.h"
#include "editor/filelist/entry_name.h"

// What the last find in the chooser asked, and the match opened last.
struct BoardFindState {
  Text<80> Wanted;
  int LastSlot = 0;
  int32_t LastEntry = 0;
};

// The area to open and the file to put the cursor on (Slot 0: none, back to
// the chooser; Entry 0: the list's top), with the text of the find so the
// list's Ctrl-L goes on with it.
struct AreaVisit {
  int Slot = 0;
  int32_t Entry = 0;
  NameText Name;
  Text<80> FindText;
};

// Ctrl-F: asks on line 2 for the text (Esc calls it off) and shows the
// matches of every area in a pick list; Enter opens the one highlighted.
// Ctrl-L (`again`): the match after the one opened last, at once; it asks
// as Ctrl-F when nothing was asked yet. Nothing found: `notice` says so.
AreaVisit FindInChooser(Console& console, const Board& board, BoardFindState& find, bool again,
                        Text<80>& notice);
