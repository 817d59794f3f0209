#pragma once
// How a PC attribute byte looks on a terminal.
#include <cstdint>

namespace term {

// The colours a terminal shows: none (monochrome-display rules), the eight
// ANSI colours (a bright foreground as bold), or sixteen.
enum class ColourDepth : uint8_t { None, Eight, Sixteen };

struct CellStyle {
  int8_t fg = -1, bg = -1;  // terminal colour numbers (ANSI order); -1: the terminal's own
  bool bold = false;
  bool blink = false;
  bool underline = false;
  bool reverse = false;
  bool invisible = false;  // shown as a blank
};

// The terminal colour of a PC colour: the PC has blue in bit 0 and red in
// bit 2, ANSI the other way round; bit 3 (bright) stays.
uint8_t AnsiColour(uint8_t pcColour);

// The look of an attribute: in colour, foreground bits 0-3, background bits
// 4-6, blink bit 7; on a monochrome display (mode 7) the MDA's rules:
// foreground 0 on background 0 invisible, background 7 reverse video,
// foreground 1 on background 0 underlined, bit 3 intensity, bit 7 blink.
CellStyle StyleForAttribute(uint8_t attr, bool monochromeDisplay, ColourDepth depth);

}  // namespace term
