#pragma once
// The PC a terminal stands for.
#include "platform/pc/pc.h"

namespace term {

struct TerminalTraits {
  bool colours = true;   // the terminal shows at least eight colours
  bool noColor = false;  // NO_COLOR is set (and not empty)
  int lines = 25;
  bool mouse = false;  // the terminal reports a mouse
};

// Monochrome (mode 7) without colours or with NO_COLOR, colour otherwise;
// an EGA or VGA when the terminal has at least 43 lines (a VGA, whose big
// screen has 50 lines, from 50 lines on); otherwise a CGA, or an MDA in
// monochrome.
pc::MachineConfig AdapterFor(const TerminalTraits& t);

}  // namespace term
