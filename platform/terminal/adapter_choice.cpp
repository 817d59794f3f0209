#include "platform/terminal/adapter_choice.h"

namespace term {

pc::MachineConfig AdapterFor(const TerminalTraits& t) {
  pc::MachineConfig c;
  c.mousePresent = t.mouse;
  c.monochrome = !t.colours || t.noColor;
  if (t.lines >= 50)
    c.adapter = pc::Adapter::Vga;
  else if (t.lines >= 43)
    c.adapter = pc::Adapter::Ega;
  else
    c.adapter = c.monochrome ? pc::Adapter::Mda : pc::Adapter::Cga;
  return c;
}

}  // namespace term
