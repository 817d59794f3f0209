// Turning a PC attribute byte into a terminal cell style, in colour or monochrome.
#include "platform/terminal/attribute_style.h"

namespace term {

uint8_t AnsiColour(uint8_t pcColour) {
  return static_cast<uint8_t>((pcColour & 0x0A) | ((pcColour & 1) << 2) | ((pcColour & 4) >> 2));
}

namespace {

CellStyle MonochromeStyle(uint8_t attr) {
  CellStyle s;
  const int fg = attr & 0x07;
  const int bg = (attr >> 4) & 0x07;
  s.blink = (attr & 0x80) != 0;
  if (fg == 0 && bg == 0) {
    s.invisible = true;
    s.blink = false;
    return s;
  }
  s.bold = (attr & 0x08) != 0;
  if (bg == 7) {
    s.reverse = true;
  } else if (fg == 1 && bg == 0) {
    s.underline = true;
  }
  return s;
}

}  // namespace

CellStyle StyleForAttribute(uint8_t attr, bool monochromeDisplay, ColourDepth depth) {
  if (monochromeDisplay || depth == ColourDepth::None) return MonochromeStyle(attr);
  CellStyle s;
  const uint8_t fg = AnsiColour(attr & 0x0F);
  s.bg = static_cast<int8_t>(AnsiColour((attr >> 4) & 0x07));
  s.blink = (attr & 0x80) != 0;
  if (depth == ColourDepth::Sixteen) {
    s.fg = static_cast<int8_t>(fg);
  } else {
    s.fg = static_cast<int8_t>(fg & 0x07);
    s.bold = (fg & 0x08) != 0;
  }
  return s;
}

}  // namespace term
