// The one-line field editor's run: drawing and scrolling the field, overwrite and insert,
// typed and pasted characters, mouse and the keys that end the edit.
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
// changes the text.
struct Field {
  Console& console;
  uint8_t x = 0, y = 0;
  int maxLen = 0;
  int width = 0;   // the columns shown, maxLen or fewer
  int offset = 0;  // the places scrolled off to the left
  int room = 0;    // the bytes the text may take, trailing blanks aside
  Cell w[kMaxField] = {};
  Cell o[kMaxField] = {};
  int p = 0;
  bool insert = false;
  bool pastEnd = false;
  bool beepedPastEnd = false;  // a character typed past the end has beeped
  bool pasting = false;        // between the marks of a pasted text
  bool beepedPaste = false;    // a pasted character did not fit and beeped
  // The bytes of places from..to-1.
  std::string Bytes(int from, int to) const {
    std::string s;
    for (int i = from; i < to; ++i) s.append(w[i].b, w[i].n);
    return s;
  }
  // The bytes of the text without its trailing blanks.
  std::string Text() const {
    int end = maxLen;
    while (end > 0 && w[end - 1] == kBlankCell) --end;
    return Bytes(0, end);
  }
};

// The marks at the edges of a field scrolled sideways: text to the left of
// what is shown, text to the right of it.
constexpr char kMoreLeft = '\x1B';   // a left arrow
constexpr char kMoreRight = '\x1A';  // a right arrow

// What the field shows from `offset` on: `width` places, with a mark at an
// edge past which the text goes on.
std::string Shown(const Field& f, int offset) {
  const int end = offset + f.width;
  bool more = false;
  for (int i = end; i < f.maxLen && !more; ++i) more = !(f.w[i] == kBlankCell);
  std::string shown;
  if (offset > 0) shown.push_back(kMoreLeft);
  shown += f.Bytes(offset > 0 ? offset + 1 : offset, more ? end - 1 : end);
  if (more) shown.push_back(kMoreRight);
  return shown;
}

// What the field shows, in its width of cells, each character as itself.
void Draw(const Field& f, uint8_t attr, int offset) {
  PutBoardCells(f.console, f.x, f.y, attr, Shown(f, offset), f.width);
}

// Scrolls so that the cursor's place is shown and off the marks: one place
// is kept in sight past the cursor on either side where the field goes on.
// True when the offset changed.
bool FollowCursor(Field& f) {
  const int p = f.p > f.maxLen ? f.maxLen : f.p;
  int offset = f.offset;
  if (p > offset + f.width - 1 && offset + f.width < f.maxLen)
    offset = std::min(p - f.width + 1, f.maxLen - f.width);
  if (p < offset + 2 && offset > 0) offset = std::max(0, p - 2);
  if (offset == f.offset) return false;
  f.offset = offset;
  return true;
}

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

void Redraw(const Field& f) { Draw(f, HighlightAttribute(f.console, kEditFg, kEditBg), f.offset); }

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

// Puts a character in at the cursor, pushing the rest right in insert
// mode; false, with nothing changed, when its bytes would pass the room.
bool PutIn(Field& f, const Cell& k, bool insert) {
  Cell before[kMaxField];
  std::copy(f.w, f.w + f.maxLen, before);
  if (insert) std::copy_backward(f.w + f.p - 1, f.w + f.maxLen - 1, f.w + f.maxLen);
  f.w[f.p - 1] = k;
  if (static_cast<int>(f.Text().size()) <= f.room) return true;
  std::copy(before, before + f.maxLen, f.w);
  return false;
}

// Whether a typed character shows as its own byte of the PC's set.
bool PcCell(const Field& f, const Cell& k) {
  return k.n == 1 &&
         (f.console.TextPage == nullptr || f.console.TextPage->Id() == charset::CodePageId::Cp437);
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
  // A character whose bytes would pass the text's room beeps.
  if (!PutIn(f, k, f.insert)) {
    Beep();
    return false;
  }
  ++f.p;
  if (f.insert || !PcCell(f, k)) {
    Redraw(f);
  } else {
    pc::WriteChar(static_cast<uint8_t>(k.b[0]));
  }
  f.pastEnd = f.p > f.maxLen;
  f.beepedPastEnd = false;
  return f.pastEnd;
}

// A pasted character goes in at the cursor, as in insert mode, while the
// text has room; what does not fit beeps once for the paste. A question's
// answer takes nothing pasted.
void Paste(Field& f, const Cell& k, FieldUse use) {
  const bool room =
      use == FieldUse::Text && !f.pastEnd && f.w[f.maxLen - 1] == kBlankCell && PutIn(f, k, true);
  if (!room) {
    if (!f.beepedPaste) Beep();
    f.beepedPaste = true;
    return;
  }
  ++f.p;
  f.pastEnd = f.p > f.maxLen;
  // The field shows the paste once its last character is in.
  if (!pc::KeyPressed()) Redraw(f);
}

}  // namespace

bool EndsQuestion(Key key) { return key == key::kEnter || key == key::kEsc; }

Key FieldEditor(Console& console, char* chars, uint8_t& len, int room, int16_t maxLen, int16_t colour,
                FieldEnds ends, FieldUse use, int16_t width, const FieldChanged& changed) {
  if (maxLen < 1) maxLen = 1;
  if (maxLen > kMaxField) maxLen = kMaxField;
  if (width < 1 || width > maxLen) width = maxLen;

  NormalCursor(console);
  pc::M.textAttr = HighlightAttribute(console, kEditFg, kEditBg);

  Field f{.console = console};
  f.x = CursorColumn();
  f.y = CursorLine();
  f.maxLen = maxLen;
  f.width = width;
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
  if (console.ResumeFieldAt != 0) {  // the same field again after a resize
    // Past the end stays past the end of a field as wide; a narrower one
    // puts the cursor on its last place.
    f.pastEnd = console.ResumeFieldAt == f.maxLen + 1;
    f.p = f.pastEnd ? f.maxLen + 1 : std::min(console.ResumeFieldAt, f.maxLen);
    FollowCursor(f);
    if (console.ResumeInsert) ToggleInsert(f);
    console.ResumeFieldAt = 0;
    console.ResumeInsert = false;
  }
  Redraw(f);

  bool overflow = false;
  bool differs = false;
  Key k;
  for (bool done = false; !done;) {
    if (changed && differs != (!std::equal(f.w, f.w + f.maxLen, f.o))) {
      differs = !differs;
      changed(differs);
    }
    if (f.p < 1) {
      f.p = 1;
      Beep();
    }
    if (f.p > f.maxLen && !f.pastEnd) {
      f.p = f.maxLen;
      Beep();
    }
    if (FollowCursor(f)) Redraw(f);
    PlaceCursor(static_cast<uint8_t>(f.x + (f.pastEnd ? f.maxLen : f.p) - 1 - f.offset), f.y);
    k = GetKey(console);
    if (k.kind == Key::Kind::Paste) {
      f.pasting = k == key::kPasteBegin;
      f.beepedPaste = false;
      Redraw(f);
      continue;
    }
    if (f.pasting && k.IsChar()) {
      Paste(f, TypedCell(console, k.code), use);
      continue;
    }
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
      case key::kResize.Id():  // the caller lays its screen out again and edits on
        done = true;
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

  if (k == key::kResize) {
    console.ResumeFieldAt = f.p;  // maxLen + 1 past the end
    console.ResumeInsert = f.insert;
  }
  if (f.insert) ToggleInsert(f);

  const std::string out = f.Text();
  std::memcpy(chars, out.data(), out.size());
  len = static_cast<uint8_t>(out.size());

  // background 0 * 16 + colour: a colour of 16 or more sets background bits.
  // After a resize the field's place is no longer its caller's.
  if (k != key::kResize) Draw(f, static_cast<uint8_t>(colour), 0);
  PlaceCursor(f.x, f.y);
  HideCursor();
  return overflow ? key::kOverflow : k;
}
