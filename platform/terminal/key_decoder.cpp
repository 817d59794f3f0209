// Decoding terminal input bytes: plain and UTF-8 characters, CSI and SS3 sequences, Alt keys
// and mouse reports, into PC characters, scan codes and mouse events.
#include "platform/terminal/key_decoder.h"

#include <cstring>
#include <cwchar>

#include "platform/charset/cp437.h"

namespace term {

namespace {

constexpr uint8_t kEsc = 0x1B;
constexpr int kMaxParams = 8;

// Modifier bits as xterm numbers them (its parameter is 1 + these).
constexpr uint8_t kShift = 1;
constexpr uint8_t kAlt = 2;
constexpr uint8_t kCtrl = 4;
constexpr uint8_t kMeta = 8;

enum class Key : uint8_t {
  None,
  F1,  // F1..F12 follow in order
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Up,
  Down,
  Left,
  Right,
  Home,
  End,
  PgUp,
  PgDn,
  Ins,
  Del,
  Centre,  // keypad 5
  BackTab,
};

Key FKey(int n) { return static_cast<Key>(static_cast<int>(Key::F1) + n - 1); }

// BIOS scan codes of the cursor keys: alone, with Ctrl, with Alt (0: none).
struct CursorScans {
  Key key;
  uint8_t plain, ctrl, alt;
};
constexpr CursorScans kCursorScans[] = {
    {Key::Up, 72, 141, 152},    {Key::Down, 80, 145, 160}, {Key::Left, 75, 115, 155},
    {Key::Right, 77, 116, 157}, {Key::Home, 71, 119, 151}, {Key::End, 79, 117, 159},
    {Key::PgUp, 73, 132, 153},  {Key::PgDn, 81, 118, 161}, {Key::Ins, 82, 146, 162},
    {Key::Del, 83, 147, 163},   {Key::Centre, 76, 143, 0}, {Key::BackTab, 15, 148, 165},
};

bool Has(uint8_t mods, uint8_t bit) { return (mods & bit) != 0; }

// The BIOS scan code of a named key with modifiers; Alt goes before Ctrl
// before Shift, as on the PC. 0: the PC has no such key.
uint8_t ScanOfKey(Key key, uint8_t mods) {
  const bool alt = Has(mods, kAlt | kMeta);
  const bool ctrl = Has(mods, kCtrl);
  const bool shift = Has(mods, kShift);
  if (key >= Key::F1 && key <= Key::F10) {
    const int i = static_cast<int>(key) - static_cast<int>(Key::F1);
    return static_cast<uint8_t>((alt ? 104 : ctrl ? 94 : shift ? 84 : 59) + i);
  }
  if (key == Key::F11 || key == Key::F12) {
    const int i = key == Key::F12 ? 1 : 0;
    return static_cast<uint8_t>((alt ? 139 : ctrl ? 137 : shift ? 135 : 133) + i);
  }
  for (const CursorScans& c : kCursorScans)
    if (c.key == key) return alt ? c.alt : ctrl ? c.ctrl : c.plain;
  return 0;
}

// The scan code of Alt with a character key; 0 when the PC has none.
uint8_t AltScanOfChar(uint8_t c) {
  static const char kTop[] = "qwertyuiop";    // 16..25
  static const char kMiddle[] = "asdfghjkl";  // 30..38
  static const char kBottom[] = "zxcvbnm";    // 44..50
  if (c >= 'A' && c <= 'Z') c = static_cast<uint8_t>(c - 'A' + 'a');
  if (c >= 'a' && c <= 'z') {
    if (const char* p = std::strchr(kTop, c)) return static_cast<uint8_t>(16 + (p - kTop));
    if (const char* p = std::strchr(kMiddle, c)) return static_cast<uint8_t>(30 + (p - kMiddle));
    if (const char* p = std::strchr(kBottom, c)) return static_cast<uint8_t>(44 + (p - kBottom));
  }
  if (c >= '1' && c <= '9') return static_cast<uint8_t>(120 + (c - '1'));
  switch (c) {
    case '0':
      return 129;
    case '-':
      return 130;
    case '=':
      return 131;
    case 0x7F:
    case 0x08:
      return 14;  // Alt-Backspace
    case '[':
      return 26;
    case ']':
      return 27;
    case ';':
      return 39;
    case '\'':
      return 40;
    case '`':
      return 41;
    case '\\':
      return 43;
    case ',':
      return 51;
    case '.':
      return 52;
    case '/':
      return 53;
    default:
      return 0;
  }
}

void SetChar(InputEvent& ev, uint8_t c) {
  ev.kind = InputEvent::Kind::Char;
  ev.code = c;
}

void SetScan(InputEvent& ev, uint8_t scan) {
  if (scan == 0) {
    ev.kind = InputEvent::Kind::Nothing;
    return;
  }
  ev.kind = InputEvent::Kind::Scan;
  ev.code = scan;
}

// A plain byte as the keyboard gives it: Backspace (DEL or BS) as 8, Ctrl-@
// as its scan code (its character would read as an extended key's 0).
// A typed character: its PC character, when the PC set has it, and the
// character itself for a board of another code page.
void TypedCharacter(char32_t c, InputEvent& ev) {
  const int pc = charset::Cp437FromUnicode(c);
  if (pc >= 0) SetChar(ev, static_cast<uint8_t>(pc));
  ev.typed = c;
}

void PlainByte(uint8_t b, InputEvent& ev) {
  if (b == 0x00)
    SetScan(ev, 3);
  else if (b == 0x7F || b == 0x08)
    SetChar(ev, 8);
  else
    SetChar(ev, b);
}

// A character code (Unicode) with modifiers, as the keyboard modes that
// report modifiers with characters send it.
void CharWithMods(uint32_t c, uint8_t mods, InputEvent& ev) {
  ev.kind = InputEvent::Kind::Nothing;
  if (c == 9) {
    if (Has(mods, kShift | kCtrl | kAlt | kMeta))
      SetScan(ev, ScanOfKey(Key::BackTab, static_cast<uint8_t>(mods & ~kShift)));
    else
      SetChar(ev, 9);
    return;
  }
  if (Has(mods, kAlt | kMeta)) {
    if (c == 13)
      SetScan(ev, 28);
    else if (c == 27)
      SetScan(ev, 1);
    else if (c < 0x80)
      SetScan(ev, AltScanOfChar(static_cast<uint8_t>(c)));
    return;
  }
  if (Has(mods, kCtrl)) {
    if (c >= 'a' && c <= 'z') c -= 0x20;
    if (c >= '@' && c <= '_') {
      PlainByte(static_cast<uint8_t>(c & 0x1F), ev);
    } else if (c == ' ' || c == '2') {
      SetScan(ev, 3);
    } else if (c == '6') {
      SetChar(ev, 30);
    } else if (c == '-') {
      SetChar(ev, 31);
    } else if (c == 13) {
      SetChar(ev, 10);
    } else if (c == 127 || c == 8) {
      SetChar(ev, 127);
    } else if (c == 27) {
      SetChar(ev, 27);
    }
    return;
  }
  if (Has(mods, kShift) && c >= 'a' && c <= 'z') c -= 0x20;
  if (c < 0x20 || c == 0x7F) {
    PlainByte(static_cast<uint8_t>(c), ev);
    return;
  }
  TypedCharacter(static_cast<char32_t>(c), ev);
}

uint8_t ModsOfParam(int p) { return p > 1 ? static_cast<uint8_t>(p - 1) : 0; }

// The keys of CSI n ~ (and rxvt's n ^ $ @). Some numbers stand for
// Shift-F keys and add Shift to mods.
Key KeyOfNumber(int n, KeyFlavour flavour, uint8_t& mods) {
  switch (n) {
    case 1:
    case 7:
      return Key::Home;
    case 2:
      return Key::Ins;
    case 3:
      return Key::Del;
    case 4:
    case 8:
      return Key::End;
    case 5:
      return Key::PgUp;
    case 6:
      return Key::PgDn;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return FKey(n - 10);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return FKey(n - 11);
    case 23:
    case 24:
      return FKey(n - 12);
    default:
      break;
  }
  // F13 and up: Shift-F1..F8 on the Linux console and xterm's reading,
  // Shift-F3..F10 on rxvt (where Shift-F1 and F2 are F11 and F12).
  static const int kHigh[] = {25, 26, 28, 29, 31, 32, 33, 34};
  for (int i = 0; i < 8; ++i)
    if (kHigh[i] == n) {
      mods |= kShift;
      return FKey(flavour == KeyFlavour::Rxvt ? i + 3 : i + 1);
    }
  return Key::None;
}

Key KeyOfLetter(uint8_t final) {
  switch (final) {
    case 'A':
      return Key::Up;
    case 'B':
      return Key::Down;
    case 'C':
      return Key::Right;
    case 'D':
      return Key::Left;
    case 'H':
      return Key::Home;
    case 'F':
      return Key::End;
    case 'E':
    case 'G':
      return Key::Centre;
    case 'P':
      return Key::F1;
    case 'Q':
      return Key::F2;
    case 'R':
      return Key::F3;
    case 'S':
      return Key::F4;
    case 'Z':
      return Key::BackTab;
    default:
      return Key::None;
  }
}

void SetKey(InputEvent& ev, Key key, uint8_t mods) {
  if (key == Key::BackTab) mods = static_cast<uint8_t>(mods & ~kShift);
  SetScan(ev, key == Key::None ? 0 : ScanOfKey(key, mods));
}

void SetMouse(InputEvent& ev, int b, int col, int row, bool release) {
  ev.kind = InputEvent::Kind::Mouse;
  MouseReport& m = ev.mouse;
  m = MouseReport{};
  m.col = col;
  m.row = row;
  if ((b & 64) != 0) {
    if ((b & 3) < 2 && !release) m.wheel = (b & 3) == 0 ? -1 : 1;
    return;
  }
  m.motion = (b & 32) != 0;
  m.button = static_cast<uint8_t>(b & 3);
  m.release = release || (!m.motion && m.button == 3);
}

struct Csi {
  char prefix = 0;  // '<', '?', '>' or '=' before the parameters
  int params[kMaxParams] = {};
  int count = 0;  // parameters given
  uint8_t final = 0;
};

int Param(const Csi& c, int i, int missing) {
  return i < c.count && c.params[i] >= 0 ? c.params[i] : missing;
}

// Parses ESC [ parameters final from bytes[2...]. Returns the length, 0 when
// unfinished, or -n for n bytes of something malformed.
int ParseCsi(const uint8_t* bytes, int len, Csi& c) {
  int i = 2;
  if (i < len && (bytes[i] == '<' || bytes[i] == '?' || bytes[i] == '>' || bytes[i] == '=')) {
    c.prefix = static_cast<char>(bytes[i]);
    ++i;
  }
  bool inParam = false, inSub = false;
  int* param = nullptr;  // the one being read; none past the last kept
  for (; i < len; ++i) {
    const uint8_t b = bytes[i];
    if (b >= '0' && b <= '9') {
      if (inSub) continue;
      if (!inParam) {
        param = c.count < kMaxParams ? &c.params[c.count++] : nullptr;
        if (param != nullptr) *param = 0;
        inParam = true;
      }
      if (param != nullptr && *param < 100000) *param = *param * 10 + (b - '0');
    } else if (b == ';') {
      if (!inParam && c.count < kMaxParams) c.params[c.count++] = -1;
      inParam = inSub = false;
    } else if (b == ':') {
      inSub = true;  // sub-parameters: only the first of each counts
    } else if (b == '$' || (b >= 0x40 && b <= 0x7E)) {
      c.final = b;
      return i + 1;
    } else if (b >= 0x20 && b <= 0x2F) {
      continue;  // intermediates: no key uses them
    } else {
      return -i;  // a control byte inside the sequence
    }
  }
  return 0;
}

// extra: modifiers given by a prefix (Alt as an Esc before the sequence).
int DecodeCsi(const uint8_t* bytes, int len, bool complete, const DecoderSetup& setup, uint8_t extra,
              InputEvent& ev) {
  if (len == 2) {
    if (!complete) return 0;
    SetScan(ev, AltScanOfChar('['));
    return 2;
  }
  if (bytes[2] == '[') {  // the Linux console's F1-F5
    if (len < 4) {
      if (!complete) return 0;
      return len;
    }
    if (bytes[3] >= 'A' && bytes[3] <= 'E') SetKey(ev, FKey(bytes[3] - 'A' + 1), extra);
    return 4;
  }
  if (bytes[2] == 'M') {  // an X10-encoded mouse report: three bytes follow
    if (len < 6) {
      if (!complete) return 0;
      return len;
    }
    if (bytes[4] > 32 && bytes[5] > 32) SetMouse(ev, bytes[3] - 32, bytes[4] - 32, bytes[5] - 32, false);
    return 6;
  }
  Csi c;
  const int n = ParseCsi(bytes, len, c);
  if (n == 0) {
    if (!complete) return 0;
    return len;
  }
  if (n < 0) return -n;
  const int p0 = Param(c, 0, 1);
  const uint8_t mods = ModsOfParam(Param(c, 1, 1)) | extra;
  if (c.prefix == '<') {
    if ((c.final == 'M' || c.final == 'm') && c.count >= 3)
      SetMouse(ev, Param(c, 0, 0), Param(c, 1, 0), Param(c, 2, 0), c.final == 'm');
    return n;
  }
  if (c.prefix != 0) return n;  // replies to queries we never make
  switch (c.final) {
    case '~':
      if ((p0 == 200 || p0 == 201) && c.count == 1) {  // a bracketed paste begins or ends
        ev.kind = p0 == 200 ? InputEvent::Kind::PasteBegin : InputEvent::Kind::PasteEnd;
      } else if (p0 == 27 && c.count >= 3) {
        CharWithMods(static_cast<uint32_t>(Param(c, 2, 0)), mods, ev);
      } else {
        uint8_t m = mods;
        const Key k = KeyOfNumber(p0, setup.flavour, m);
        SetKey(ev, k, m);
      }
      return n;
    case '^':
    case '$':
    case '@': {
      uint8_t m = c.final == '^' ? kCtrl : c.final == '$' ? kShift : kCtrl | kShift;
      m |= extra;
      const Key k = KeyOfNumber(p0, setup.flavour, m);
      SetKey(ev, k, m);
      return n;
    }
    case 'u':
      CharWithMods(static_cast<uint32_t>(Param(c, 0, 0)), mods, ev);
      return n;
    case 'a':
    case 'b':
    case 'c':
    case 'd':  // rxvt: Shift with the arrows
      SetKey(ev, KeyOfLetter(static_cast<uint8_t>(c.final - 0x20)), kShift | extra);
      return n;
    default:
      SetKey(ev, KeyOfLetter(c.final), mods);
      return n;
  }
}

// ESC O: the cursor keys and F1-F4 in application mode, the keypad, and
// Konsole's modifier digit (ESC O 5 P).
int DecodeSs3(const uint8_t* bytes, int len, bool complete, uint8_t extra, InputEvent& ev) {
  int j = 2;
  int mod = 0;
  while (j < len && j < 8 && ((bytes[j] >= '0' && bytes[j] <= '9') || bytes[j] == ';')) {
    mod = bytes[j] == ';' ? 0 : mod * 10 + (bytes[j] - '0');
    ++j;
  }
  if (j == len) {
    if (!complete) return 0;
    if (j == 2) SetScan(ev, AltScanOfChar('O'));
    return len;
  }
  const uint8_t f = bytes[j];
  const uint8_t mods = ModsOfParam(mod) | extra;
  static const char kKeypad[] = "*+,-./0123456789";  // ESC O j .. ESC O y
  if (f >= 'j' && f <= 'y') {
    SetChar(ev, static_cast<uint8_t>(kKeypad[f - 'j']));
  } else if (f == 'M') {
    SetChar(ev, 13);
  } else if (f == 'X') {
    SetChar(ev, '=');
  } else if (f >= 'a' && f <= 'd') {  // rxvt: Ctrl with the arrows
    SetKey(ev, KeyOfLetter(static_cast<uint8_t>(f - 0x20)), kCtrl | extra);
  } else if (KeyOfLetter(f) != Key::None && f != 'Z' && f != 'G') {
    SetKey(ev, KeyOfLetter(f), mods);
  } else if (j == 2) {
    SetScan(ev, AltScanOfChar('O'));  // Alt-O, and what follows is a key of its own
    return 2;
  }
  return j + 1;
}

int DecodeUtf8(const uint8_t* bytes, int len, bool complete, InputEvent& ev) {
  const uint8_t b = bytes[0];
  int need;
  uint32_t c;
  if (b >= 0xC2 && b <= 0xDF) {
    need = 2;
    c = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    need = 3;
    c = b & 0x0F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    need = 4;
    c = b & 0x07;
  } else {
    return 1;  // not a lead byte
  }
  for (int i = 1; i < need; ++i) {
    if (i >= len) return complete ? len : 0;
    if ((bytes[i] & 0xC0) != 0x80) return i;
    c = (c << 6) | (bytes[i] & 0x3F);
  }
  const bool overlong = (need == 3 && c < 0x800) || (need == 4 && c < 0x10000);
  if (!overlong && !(c >= 0xD800 && c <= 0xDFFF)) {
    TypedCharacter(c, ev);
  }
  return need;
}

int DecodeEscape(const uint8_t* bytes, int len, bool complete, const DecoderSetup& setup, InputEvent& ev) {
  if (len == 1) {
    if (!complete) return 0;
    SetChar(ev, kEsc);
    return 1;
  }
  const uint8_t c = bytes[1];
  if (c == '[') return DecodeCsi(bytes, len, complete, setup, 0, ev);
  if (c == 'O') return DecodeSs3(bytes, len, complete, 0, ev);
  if (c == kEsc) {
    // Alt with a key of its own sequence (rxvt, tmux), or two Escs.
    if (len == 2 && !complete) return 0;
    if (len >= 3 && (bytes[2] == '[' || bytes[2] == 'O')) {
      InputEvent inner;
      const int n = bytes[2] == '[' ? DecodeCsi(bytes + 1, len - 1, complete, setup, kAlt, inner)
                                    : DecodeSs3(bytes + 1, len - 1, complete, kAlt, inner);
      if (n == 0) return 0;
      if (n > 2) {
        ev = inner;
        return n + 1;
      }
    }
    SetChar(ev, kEsc);
    return 1;
  }
  // Alt with a character key. The Esc and its key are one key press: when
  // the PC has no such key, both are dropped, never taken for Esc.
  if (c >= 0x80) {
    if (!setup.utf8) return 2;
    InputEvent character;
    const int n = DecodeUtf8(bytes + 1, len - 1, complete, character);
    return n == 0 ? 0 : n + 1;
  }
  if (c < 0x20 && c != 0x08 && c != 0x09 && c != 0x0D && c != 0x00)
    SetScan(ev, AltScanOfChar(static_cast<uint8_t>(c + 0x60)));  // Ctrl-Alt-letter
  else
    CharWithMods(c, kAlt, ev);
  return 2;
}

}  // namespace

KeyFlavour FlavourOfTerm(const char* termName) {
  if (termName == nullptr) return KeyFlavour::Xterm;
  if (std::strncmp(termName, "linux", 5) == 0) return KeyFlavour::Linux;
  if (std::strncmp(termName, "rxvt", 4) == 0 || std::strncmp(termName, "Eterm", 5) == 0)
    return KeyFlavour::Rxvt;
  return KeyFlavour::Xterm;
}

int DecodeInput(const uint8_t* bytes, int len, bool complete, const DecoderSetup& setup, InputEvent& ev) {
  ev = InputEvent{};
  if (len <= 0) return 0;
  const uint8_t b = bytes[0];
  if (b == kEsc) return DecodeEscape(bytes, len, complete, setup, ev);
  if (b < 0x80) {
    PlainByte(b, ev);
    return 1;
  }
  if (setup.utf8) return DecodeUtf8(bytes, len, complete, ev);
  const wint_t w = std::btowc(b);
  if (w != WEOF) {
    TypedCharacter(static_cast<char32_t>(w), ev);
  }
  return 1;
}

}  // namespace term
