#pragma once
// The PC a terminal stands for.
#include "platform/pc/pc.h"

namespace term {

struct TerminalTraits {
  bool colours = true;   // the terminal shows at least eight colours
  bool noColor = false;  // NO_COLOR is set (and not empty)
  int lines = 25;
  int columns = 80;
  bool mouse = false;  // the terminal reports a mouse
};

// Monochrome (mode 7) without colours or with NO_COLOR, colour otherwise;
// a VGA, whose big screen has every line of the terminal, when the terminal
// has more than 25 lines; otherwise a CGA, or an MDA in monochrome. The
// machine's text modes have the terminal's lines up to 25 (24 on 24), and
// every column of the terminal from 80 on.
pc::MachineConfig AdapterFor(const TerminalTraits& t);

}  // namespace term
