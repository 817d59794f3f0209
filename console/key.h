#pragma once
// One key value from the console up: a character typed on the keyboard, a
// named (extended) key, or a mouse action, each with its code. Typed
// characters 128-255 share their codes with mouse actions and extended keys;
// the kind tells them apart.
#include <cstdint>

struct Key {
  enum class Kind : uint8_t {
    None,      // no key (a pick list that could not run)
    Char,      // a character typed, its code 0-255 (Enter, Esc, Ctrl-C too)
    Named,     // an extended key: its scan code + 128 (or + 6 from 128 on);
               // Alt-Backspace, which has no place there, its scan code 14
    Mouse,     // a mouse action, 128-133
    Overflow,  // the field editor's "typed past the end of the field"
    Resize,    // the screen took a new size: what is shown is laid out again
    Paste,     // a pasted text begins (code 1) or ends (0); its characters come between
  };
  Kind kind = Kind::None;
  uint8_t code = 0;

  static constexpr Key Char(uint8_t c) { return {Kind::Char, c}; }
  static constexpr Key Named(uint8_t c) { return {Kind::Named, c}; }
  static constexpr Key Mouse(uint8_t c) { return {Kind::Mouse, c}; }

  constexpr bool IsChar() const { return kind == Kind::Char; }
  constexpr bool IsNamed() const { return kind == Kind::Named; }
  constexpr bool IsMouse() const { return kind == Kind::Mouse; }
  // A character of the upper half typed on the keyboard (ü is 129, ╚ 200):
  // a letter to type, never the mouse action or extended key of its code.
  constexpr bool IsUpperHalfChar() const { return IsChar() && code >= 128; }
  // One number per key value, kind and code, so that a switch can tell
  // keys of one code apart.
  constexpr unsigned Id() const { return static_cast<unsigned>(kind) << 8 | code; }
  constexpr bool operator==(const Key&) const = default;
};

// The keys the programs name.
namespace key {
constexpr Key kNone{};
constexpr Key kOverflow{Key::Kind::Overflow, 0};
constexpr Key kResize{Key::Kind::Resize, 0};
constexpr Key kPasteBegin{Key::Kind::Paste, 1};
constexpr Key kPasteEnd{Key::Kind::Paste, 0};
constexpr Key kCtrlC = Key::Char(3);
constexpr Key kCtrlD = Key::Char(4);
constexpr Key kCtrlE = Key::Char(5);
constexpr Key kCtrlF = Key::Char(6);
constexpr Key kCtrlG = Key::Char(7);
constexpr Key kBackspace = Key::Char(8);
constexpr Key kTab = Key::Char(9);
constexpr Key kCtrlL = Key::Char(12);
constexpr Key kEnter = Key::Char(13);
constexpr Key kCtrlQ = Key::Char(17);
constexpr Key kCtrlX = Key::Char(24);
constexpr Key kCtrlY = Key::Char(25);
constexpr Key kCtrlZ = Key::Char(26);
constexpr Key kEsc = Key::Char(27);
constexpr Key kSpace = Key::Char(32);
constexpr Key kAltBackspace = Key::Named(14);
constexpr Key kMouseUp = Key::Mouse(128);
constexpr Key kMouseDown = Key::Mouse(129);
constexpr Key kMouseLeft = Key::Mouse(130);
constexpr Key kMouseRight = Key::Mouse(131);
constexpr Key kRightButton = Key::Mouse(132);
constexpr Key kLeftButton = Key::Mouse(133);
constexpr Key kF1 = Key::Named(187);
constexpr Key kF2 = Key::Named(188);
constexpr Key kF3 = Key::Named(189);
constexpr Key kF4 = Key::Named(190);
constexpr Key kF5 = Key::Named(191);
constexpr Key kF6 = Key::Named(192);
constexpr Key kF7 = Key::Named(193);
constexpr Key kF8 = Key::Named(194);
constexpr Key kF9 = Key::Named(195);
constexpr Key kF10 = Key::Named(196);
constexpr Key kHome = Key::Named(199);
constexpr Key kUp = Key::Named(200);
constexpr Key kPgUp = Key::Named(201);
constexpr Key kLeft = Key::Named(203);
constexpr Key kRight = Key::Named(205);
constexpr Key kEnd = Key::Named(207);
constexpr Key kDown = Key::Named(208);
constexpr Key kPgDn = Key::Named(209);
constexpr Key kIns = Key::Named(210);
constexpr Key kDel = Key::Named(211);
// Ctrl with the paging keys: scan codes 132 (Ctrl-PgUp, + 6), 117, 118, 119.
constexpr Key kCtrlPgUp = Key::Named(138);
constexpr Key kCtrlEnd = Key::Named(245);
constexpr Key kCtrlPgDn = Key::Named(246);
constexpr Key kCtrlHome = Key::Named(247);
}  // namespace key
