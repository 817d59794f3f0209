#pragma once
// The glyphs of the PC character set (code page 437) in Unicode, both ways.
#include <cstdint>

namespace term {

// The glyph of every PC character, 0x01-0x1F and 0x7F included (the PC shows
// them as symbols); 0x00 and 0xFF are blanks. No entry is a control
// character.
extern const char32_t kCp437Glyph[256];

// The PC character a typed Unicode character stands for: printable ASCII as
// itself, 0x80-0xFF by the table (no-break space as 0xFF); -1 when the PC
// set lacks it. The symbols of 0x01-0x1F and 0x7F are not typed: those
// codes are the control keys.
int Cp437FromUnicode(char32_t c);

}  // namespace term
