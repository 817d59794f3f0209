#include "editor/listscreen/field_editor.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "console/beep.h"
#include "console/keyboard.h"
#include "console/screen_output.h"
#include "console/window_kit.h"
#include "platform/pc/pc.h"

namespace {

constexpr int kMaxField = pc::kMaxColumns;
constexpr uint8_t kEditFg = 14;
constexpr uint8_t kEditBg = 1;
constexpr uint8_t kDelete = 127;  // a control character as a key (Ctrl-Backspace)

// One place of the field: a character's bytes in the board's code page
// (more than one only in UTF-8, or a byte that is no character there).
struct Cell {
  char b[4] = {' '};
  uint8_t n = 1;
  bool operator==(const Cell& c) const { return n == c.n && std::memcmp(b, c.b, n) == 0; }
};
constexpr Cell kBlankCell{};

Cell CellOf(uint8_t byte) {
  Cell c;
  c.b[0] = static_cast<char>(byte);
  return c;
}

// The field being edited: its place, the working copy W (always maxLen
// characters), the copy O taken at entry, the cursor position P and the
// insert mode. Once the last place is typed the cursor stands past the end
// (P is maxLen + 1, shown on the last place) until a key moves it or
// changes the text. The text's bytes, trailing blanks aside, stay within
// the caller's room.
struct Field {
  Console& console;
  uint8_t x = 0, y = 0;
  int maxLen = 0;
  int room = 0;
  Cell w[kMaxField] = {};
  Cell o[kMaxField] = {};
  int p = 0;
  bool insert = false;
  bool pastEnd = false;
  bool beepedPastEnd = false;  // a character typed past the end has beeped
  // The bytes of all maxLen places, or of the text without its trailing
  // blanks.
  std::string Bytes(bool trimmed = false) const {
    int end = maxLen;
    while (trimmed && end > 0 && w[end - 1] == kBlankCell) --end;
    std::string s;
    for (int i = 0; i < end; ++i) s.append(w[i].b, w[i].n);
    return s;
  }
};

Key TranslateMouse(Key k) {
  switch (k.Id()) {
    case key::kMouseUp.Id():
      return key::kUp;
    case key::kMouseDown.Id():
      return key::kDown;
    case key::kMouseLeft.Id():
      return key::kLeft;
    case key::kMouseRight.Id():
      return key::kRight;
    case key::kRightButton.Id():
      return key::kPgDn;
    case key::kLeftButton.Id():
      return key::kPgUp;
    default:
      return k;
  }
}

// The underline cursor of an edit in overwrite mode.
void OverwriteCursor(const Console& console) {
  if (IsColourScreen(console)) {
    SetCursorShape(6, 7);
  } else {
    SetCursorShape(11, 12);
  }
}

void ToggleInsert(Field& f) {
  f.insert = !f.insert;
  if (f.insert) {
    HalfBlockCursor(f.console);
  } else {
    OverwriteCursor(f.console);
  }
}

// The field's places in its cells, each character shown as itself.
void Draw(const Field& f, uint8_t attr) { PutBoardCells(f.console, f.x, f.y, attr, f.Bytes(), f.maxLen); }

void Redraw(const Field& f) { Draw(f, HighlightAttribute(f.console, kEditFg, kEditBg)); }

// Removes the character at position i; a blank enters at the end.
void RemoveAt(Field& f, int i) {
  std::copy(f.w + i, f.w + f.maxLen, f.w + i - 1);
  f.w[f.maxLen - 1] = kBlankCell;
}

void BlankFrom(Field& f, int i) { std::fill(f.w + i - 1, f.w + f.maxLen, kBlankCell); }

void EndPosition(Field& f) {
  f.p = f.maxLen;
  while (f.p > 0 && f.w[f.p - 1] == kBlankCell) --f.p;
  if (f.p < f.maxLen) ++f.p;
}

// The bytes of a character typed in UTF-8: its first byte and the
// continuation bytes waiting behind it (the keyboard puts a character's
// bytes in together).
Cell TypedCell(const Console& console, uint8_t first) {
  Cell c = CellOf(first);
  const charset::CodePage* page = console.TextPage;
  if (page == nullptr || !page->MultiByte()) return c;
  const int need = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
  while (c.n < need && pc::KeyPressed() && (pc::M.keys[pc::M.keyHead] & 0xC0) == 0x80)
    c.b[c.n++] = static_cast<char>(pc::ReadKey());
  return c;
}

// A typed character; true when it ran past the end of the field. Past the
// end of a text, and in insert mode when the text fills the field (the
// insert would push its last character off), it beeps and changes nothing. Of characters that come faster
// than a beep lasts (a key held down, a paste) the first beeps and then only
// one that nothing follows, so that keys do not pile up behind the beeps.
bool Type(Field& f, const Cell& k, FieldUse use) {
  if (f.insert && use == FieldUse::Text && !(f.w[f.maxLen - 1] == kBlankCell)) {
    Beep();
    return false;
  }
  if (f.pastEnd) {
    if (!f.beepedPastEnd || !pc::KeyPressed()) Beep();
    f.beepedPastEnd = true;
    return false;
  }
  Cell before[kMaxField];
  std::copy(f.w, f.w + f.maxLen, before);
  if (f.insert) std::copy_backward(f.w + f.p - 1, f.w + f.maxLen - 1, f.w + f.maxLen);
  f.w[f.p - 1] = k;
  // A character whose bytes would not fit the text's room beeps.
  if (static_cast<int>(f.Bytes(true).size()) > f.room) {
    std::copy(before, before + f.maxLen, f.w);
    Beep();
    return false;
  }
  ++f.p;
  if (f.insert || k.n > 1 ||
      (f.console.TextPage != nullptr && f.console.TextPage->Id() != charset::CodePageId::Cp437)) {
    Redraw(f);
  } else {
    pc::WriteChar(static_cast<uint8_t>(k.b[0]));
  }
  f.pastEnd = f.p > f.maxLen;
  f.beepedPastEnd = false;
  return f.pastEnd;
}

}  // namespace

bool EndsQuestion(Key key) { return key == key::kEnter || key == key::kEsc; }

Key FieldEditor(Console& console, char* chars, uint8_t& len, int room, int16_t maxLen, int16_t colour,
                FieldEnds ends, FieldUse use) {
  if (maxLen < 1) maxLen = 1;
  if (maxLen > kMaxField) maxLen = kMaxField;

  NormalCursor(console);
  pc::M.textAttr = HighlightAttribute(console, kEditFg, kEditBg);

  Field f{.console = console};
  f.x = CursorColumn();
  f.y = CursorLine();
  f.maxLen = maxLen;
  f.room = room;
  // The text's characters, as many as the field has places.
  const charset::CodePage* page = console.TextPage;
  const std::string_view text(chars, len);
  char32_t c = 0;
  for (size_t i = 0, at = 0; i < text.size() && at < static_cast<size_t>(maxLen); ++at) {
    const size_t n = page != nullptr && page->MultiByte() ? page->Decode(text, i, c) : 1;
    Cell& cell = f.w[at];
    std::memcpy(cell.b, text.data() + i, n);
    cell.n = static_cast<uint8_t>(n);
    i += n;
  }
  std::copy(f.w, f.w + kMaxField, f.o);
  f.p = 1;
  f.insert = false;
  f.pastEnd = false;
  f.beepedPastEnd = false;
  Redraw(f);

  bool overflow = false;
  Key k;
  for (bool done = false; !done;) {
    if (f.p < 1) {
      f.p = 1;
      Beep();
    }
    if (f.p > f.maxLen && !f.pastEnd) {
      f.p = f.maxLen;
      Beep();
    }
    PlaceCursor(static_cast<uint8_t>(f.x + (f.pastEnd ? f.maxLen : f.p) - 1), f.y);
    k = GetKey(console);
    if (k.IsUpperHalfChar()) {  // a letter such as ü or é, whatever key shares its code
      overflow = Type(f, TypedCell(console, k.code), use) && use == FieldUse::Answer;
      done = overflow;
      continue;
    }
    k = TranslateMouse(k);
    // A key that moves the cursor or changes the text brings it back from
    // past the end; one that does neither leaves it there.
    const bool pastEnd = f.pastEnd;
    f.pastEnd = false;

    switch (k.Id()) {
      case key::kLeft.Id():
        --f.p;
        break;
      case key::kRight.Id():
        if (pastEnd) {  // no further: beeps and stays, as on the last place
          Beep();
          f.pastEnd = true;
        } else {
          ++f.p;
        }
        break;
      case key::kIns.Id():
        ToggleInsert(f);
        f.pastEnd = pastEnd;
        break;
      case key::kDel.Id():
        if (pastEnd) {  // nothing after the text to remove
          f.pastEnd = true;
        } else {
          RemoveAt(f, f.p);
          Redraw(f);
        }
        break;
      case key::kHome.Id():
        if (f.p == 1) {
          Beep();
        } else {
          f.p = 1;
        }
        break;
      case key::kEnd.Id():
        EndPosition(f);
        break;
      case key::kCtrlC.Id():
      case key::kCtrlQ.Id():
        std::copy(f.o, f.o + kMaxField, f.w);
        done = true;
        break;
      case key::kCtrlE.Id():
        BlankFrom(f, 1);
        Redraw(f);
        f.p = 1;
        break;
      case key::kBackspace.Id():
        if (f.p > 1) {
          RemoveAt(f, f.p - 1);
          Redraw(f);
          --f.p;
        } else {
          Beep();
        }
        break;
      case key::kCtrlX.Id():
        if (pastEnd) {  // nothing after the text to blank
          f.pastEnd = true;
        } else {
          BlankFrom(f, f.p);
          Redraw(f);
        }
        break;
      default:
        f.pastEnd = pastEnd;
        if (ends(k)) {
          done = true;
        } else if (k.IsChar() && k.code >= ' ' && k.code != kDelete) {
          overflow = Type(f, CellOf(k.code), use) && use == FieldUse::Answer;
          done = overflow;
        }
        // Any other key (an extended key, a control character) names no
        // command here and does nothing.
        break;
    }
  }

  if (f.insert) ToggleInsert(f);

  const std::string out = f.Bytes(true);
  std::memcpy(chars, out.data(), out.size());
  len = static_cast<uint8_t>(out.size());

  // background 0 * 16 + colour: a colour of 16 or more sets background bits
  Draw(f, static_cast<uint8_t>(colour));
  PlaceCursor(f.x, f.y);
  HideCursor();
  return overflow ? key::kOverflow : k;
}
