#pragma once
// Keyboard and mouse input: one Key value per key or mouse action.
#include <cstdint>

#include "console/console.h"
#include "console/key.h"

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

// Finds the mouse (through its driver's vector) and sets how far it must
// move to count, into the console; every program calls it once at start-up.
void KeyboardInit(Console& console);
// Whether KeyboardInit found a mouse.
bool MousePresent(const Console& console);
// Waits for the next key or mouse action; never spins: between polls it
// blocks on the machine's input. A character typed is a Key::Char (the key
// byte was not 0), an extended key a Key::Named with the code MapScanCode
// gives, a mouse action a Key::Mouse; a pasted text comes as its characters
// between key::kPasteBegin and key::kPasteEnd.
Key GetKey(Console& console);
// During long work: whether Esc was typed meanwhile, taken from the keys
// waiting (the others stay, in their order); looks without blocking.
bool TakeWaitingEsc();
// The KeyCode of an extended key's scan code; false when it is discarded.
// Alt-Backspace (scan code 14) gives 14.
bool MapScanCode(uint8_t scan, uint8_t& code);
