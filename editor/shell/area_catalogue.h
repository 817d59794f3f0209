#pragma once
// The catalogue of file areas (FILES.RA or FLSEARCH.CTL) on the screen, and
// the choosers.
#include <cstdint>
#include <string_view>

#include "common/text.h"
#include "console/console.h"
#include "console/key.h"
#include "console/pick_list.h"
#include "editor/filelist/board.h"

// Fills the board's area table from its catalogue (ReadAreaCatalogue); a
// board without a catalogue or without areas, a drive without a mapping and
// a catalogue that cannot be read are fatal errors. The line-2 text the
// area chooser shows first when the catalogue was not whole (empty: it was).
Text<80> BuildAreaTable(Console& console, Board& board);
// The area picked (a slot of the area table), or the program ends on Esc.
// The highlight starts on slot `start`, on its page. A notice (a line-2
// text, not empty) stands in for the prompt until the pick, and is cleared.
int ChooseArea(Console& console, const Board& board, Text<80>& notice, int start);
// The area picked and the key that picked it: Enter (or the right button),
// or, when `findKeys`, Ctrl-F or Ctrl-L, which ask for a find in every area.
struct AreaPick {
  int Slot = 0;
  Key By;
};
AreaPick ChooseAreaOrFind(Console& console, const Board& board, Text<80>& notice, int start, bool findKeys);
// The background, the pick list's options and a hidden cursor of the
// choosers; they differ in Esc and the hook.
PickOptions PrepareChooser(const Console& console, const Board& board, bool escAllowed);
// The move command's chooser: returns the slot picked whose file directory
// followed by `name` differs from `sourcePath`; 0 when no area can take it;
// CommitUi::kCallOff when Esc called the save off.
int16_t ChooseMoveTarget(Console& console, const Board& board, std::string_view name,
                         std::string_view sourcePath);
