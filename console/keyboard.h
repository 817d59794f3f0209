#pragma once
// Keyboard and mouse input: one KeyCode byte per key or mouse action.
#include <cstdint>

// KeyCode values the system names.
namespace key {
constexpr uint8_t kOverflow = 2;  // the field editor's "typed past the end"
constexpr uint8_t kCtrlC = 3;
constexpr uint8_t kCtrlD = 4;
constexpr uint8_t kCtrlE = 5;
constexpr uint8_t kCtrlG = 7;
constexpr uint8_t kBackspace = 8;
constexpr uint8_t kTab = 9;
constexpr uint8_t kEnter = 13;
constexpr uint8_t kCtrlQ = 17;
constexpr uint8_t kCtrlX = 24;
constexpr uint8_t kEsc = 27;
constexpr uint8_t kSpace = 32;
constexpr uint8_t kMouseUp = 128;
constexpr uint8_t kMouseDown = 129;
constexpr uint8_t kMouseLeft = 130;
constexpr uint8_t kMouseRight = 131;
constexpr uint8_t kRightButton = 132;
constexpr uint8_t kLeftButton = 133;
constexpr uint8_t kF1 = 187;
constexpr uint8_t kF2 = 188;
constexpr uint8_t kF3 = 189;
constexpr uint8_t kF4 = 190;
constexpr uint8_t kF5 = 191;
constexpr uint8_t kF6 = 192;
constexpr uint8_t kF7 = 193;
constexpr uint8_t kF8 = 194;
constexpr uint8_t kF9 = 195;
constexpr uint8_t kF10 = 196;
constexpr uint8_t kHome = 199;
constexpr uint8_t kUp = 200;
constexpr uint8_t kPgUp = 201;
constexpr uint8_t kLeft = 203;
constexpr uint8_t kRight = 205;
constexpr uint8_t kEnd = 207;
constexpr uint8_t kDown = 208;
constexpr uint8_t kPgDn = 209;
constexpr uint8_t kIns = 210;
constexpr uint8_t kDel = 211;
}  // namespace key

// BIOS scan codes of the extended keys, for scripting input.
namespace scan {
constexpr uint8_t kF1 = 59;  // F1..F10 are 59..68
constexpr uint8_t kHome = 71;
constexpr uint8_t kUp = 72;
constexpr uint8_t kPgUp = 73;
constexpr uint8_t kLeft = 75;
constexpr uint8_t kRight = 77;
constexpr uint8_t kEnd = 79;
constexpr uint8_t kDown = 80;
constexpr uint8_t kPgDn = 81;
constexpr uint8_t kIns = 82;
constexpr uint8_t kDel = 83;
}  // namespace scan

extern bool MousePresent;
// True when the KeyCode GetKey last returned is a character typed on the
// keyboard (the key byte was not 0); false after an extended key or a mouse
// action. Typed characters 128-255 share their codes with those.
extern bool KeyTyped;

void KeyboardInit();
// Waits for the next key or mouse action; never spins: between polls it
// blocks on the machine's input.
uint8_t GetKey();
// A character of the upper half typed on the keyboard (ü is 129, ╚ 200):
// a letter to type, never a mouse action or an extended key of that code.
inline bool TypedUpperHalf(uint8_t code) { return KeyTyped && code >= 128; }
// The KeyCode of an extended key's scan code; false when it is discarded.
bool MapScanCode(uint8_t scan, uint8_t& code);
