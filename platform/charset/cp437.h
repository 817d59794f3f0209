#pragma once
// The glyphs of the PC character set (code page 437) in Unicode, both ways.
#include <cstdint>

namespace charset {

// The glyph of every PC character, 0x01-0x1F and 0x7F included (the PC shows
// them as symbols); 0x00 and 0xFF are blanks. No entry is a control
// character.
extern const char32_t kCp437Glyph[256];

// The PC character a typed Unicode character stands for: printable ASCII as
// itself, 0x80-0xFF by the table (no-break space as 0xFF); -1 when the PC
// set lacks it. The symbols of 0x01-0x1F and 0x7F are not typed: those
// codes are the control keys.
int Cp437FromUnicode(char32_t c);

// For terminals that cannot show a glyph (an 8-bit locale without it): the
// code of the line-drawing character that stands in for it (as terminfo's
// acsc names them: 'q' horizontal line, 'x' vertical, ...), or 0.
char Cp437LineDrawing(uint8_t ch);
// A printable ASCII character that stands in for any PC character.
char Cp437StandIn(uint8_t ch);

}  // namespace charset
