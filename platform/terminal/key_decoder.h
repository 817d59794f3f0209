#pragma once
// Terminal input, decoded into what a PC keyboard and mouse would give: a
// character byte, a BIOS scan code, or a mouse report. Pure functions over
// byte strings.
#include <cstdint>

namespace term {

// Terminal families whose key sequences differ where they overlap.
enum class KeyFlavour : uint8_t { Xterm, Linux, Rxvt };
KeyFlavour FlavourOfTerm(const char* termName);

struct MouseReport {
  int col = 0, row = 0;  // the cell, counted from 1
  uint8_t button = 3;    // 0 left, 1 middle, 2 right, 3 none or unknown
  bool release = false;  // the button went up
  bool motion = false;   // the pointer moved (with or without a button held)
  int wheel = 0;         // -1 a notch up, +1 a notch down
};

struct InputEvent {
  // PasteBegin and PasteEnd bracket a pasted text (ESC[200~, ESC[201~).
  enum class Kind : uint8_t { Nothing, Char, Scan, Mouse, PasteBegin, PasteEnd };
  Kind kind = Kind::Nothing;
  uint8_t code = 0;  // Char: the PC character; Scan: the BIOS scan code
  // A typed character (Char, or Nothing when the PC set lacks it), for a
  // keyboard of another code page; 0 for every other key.
  char32_t typed = 0;
  MouseReport mouse;
};

struct DecoderSetup {
  KeyFlavour flavour = KeyFlavour::Xterm;
  bool utf8 = true;  // false: bytes of the locale's 8-bit character set
};

// Decodes the first event of bytes[0, len). Returns the number of bytes it
// took (a sequence it does not know is taken whole and gives Nothing), or 0
// when the bytes may be the start of a longer sequence: read more, and when
// nothing more comes in time call again with complete = true (a lone Esc is
// then the Esc key).
int DecodeInput(const uint8_t* bytes, int len, bool complete, const DecoderSetup& setup, InputEvent& ev);

}  // namespace term
