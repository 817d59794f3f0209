// Choosing and setting up the ncurses colour pairs for the PC's colours.
#include "platform/terminal/tty_colours.h"

#include <curses.h>

#include "platform/terminal/tty.h"

namespace term {

namespace {

constexpr int kReversedFg = 0;  // black on grey ...
constexpr int kReversedBg = 7;  // ... borrows grey on black

int Index(int fg, int bg) { return fg * 8 + bg; }

}  // namespace

PairChoice PairFor(int fg, int bg, ColourDepth depth, bool fewPairs) {
  if (depth == ColourDepth::None || fg < 0 || bg < 0) return {0, false};
  if (!fewPairs) return {static_cast<short>(1 + Index(fg, bg)), false};
  if (fg == kReversedFg && bg == kReversedBg) return {PairFor(bg, fg, depth, true).pair, true};
  const int i = Index(fg, bg);
  const int skipped = Index(kReversedFg, kReversedBg);
  return {static_cast<short>(1 + (i < skipped ? i : i - 1)), false};
}

void SetUpColours(Tty& t) {
  t.depth = ColourDepth::None;
  t.fewPairs = false;
  if (!has_colors() || start_color() == ERR) return;
  // Pair 0 (a monochrome display's cells, what lies beyond the PC screen)
  // in the terminal's own colours.
  use_default_colors();
  if (COLORS >= 16 && COLOR_PAIRS > 128) {
    t.depth = ColourDepth::Sixteen;
  } else if (COLORS >= 8 && COLOR_PAIRS > 64) {
    t.depth = ColourDepth::Eight;
  } else if (COLORS >= 8 && COLOR_PAIRS == 64) {
    t.depth = ColourDepth::Eight;
    t.fewPairs = true;
  } else {
    return;
  }
  const int fgs = t.depth == ColourDepth::Sixteen ? 16 : 8;
  for (int fg = 0; fg < fgs; ++fg)
    for (int bg = 0; bg < 8; ++bg) {
      const PairChoice p = PairFor(fg, bg, t.depth, t.fewPairs);
      if (!p.reverse) init_pair(p.pair, static_cast<short>(fg), static_cast<short>(bg));
    }
}

}  // namespace term
