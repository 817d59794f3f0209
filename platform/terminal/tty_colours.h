#pragma once
// ncurses colour pairs for the PC's foreground and background colours.
#include "platform/terminal/attribute_style.h"

namespace term {

struct Tty;

// Chooses the colour depth from what the terminal offers and defines the
// pairs: one per foreground (8 or 16) and background (8), never pair 0,
// which stands for the terminal's own colours.
void SetUpColours(Tty& t);

struct PairChoice {
  short pair;    // 0: no colours
  bool reverse;  // shown by reverse video of another pair
};
// The pair of a foreground and background in terminal colour numbers. With
// eight colours and only 63 usable pairs, black on grey is shown as grey on
// black in reverse video.
PairChoice PairFor(int fg, int bg, ColourDepth depth, bool fewPairs);

}  // namespace term
