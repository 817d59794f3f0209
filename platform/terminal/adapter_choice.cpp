// Choosing the PC adapter a terminal stands for from its traits.
#include "platform/terminal/adapter_choice.h"

namespace term {

pc::MachineConfig AdapterFor(const TerminalTraits& t) {
  pc::MachineConfig c;
  c.mousePresent = t.mouse;
  c.monochrome = !t.colours || t.noColor;
  c.terminalLines = t.lines;
  c.terminalColumns = t.columns;
  if (t.lines > 25)
    c.adapter = pc::Adapter::Vga;
  else
    c.adapter = c.monochrome ? pc::Adapter::Mda : pc::Adapter::Cga;
  return c;
}

}  // namespace term
