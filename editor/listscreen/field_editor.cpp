#include "editor/listscreen/field_editor.h"

#include <cstring>
#include <string_view>

#include "console/beep.h"
#include "console/keyboard.h"
#include "console/screen_output.h"
#include "console/window_kit.h"
#include "platform/pc/pc.h"

bool InsertMode = false;

namespace {

constexpr int kMaxField = 80;
constexpr uint8_t kEditFg = 14;
constexpr uint8_t kEditBg = 1;

// The field being edited: its place, the working copy W (always maxLen
// characters), the copy O taken at entry, and the cursor position P.
struct Field {
  uint8_t x, y;
  int maxLen;
  char w[kMaxField];
  char o[kMaxField];
  int p;
  std::string_view View() const { return {w, static_cast<size_t>(maxLen)}; }
};

uint8_t TranslateMouse(uint8_t k) {
  switch (k) {
    case key::kMouseUp:
      return key::kUp;
    case key::kMouseDown:
      return key::kDown;
    case key::kMouseLeft:
      return key::kLeft;
    case key::kMouseRight:
      return key::kRight;
    case key::kRightButton:
      return key::kPgDn;
    case key::kLeftButton:
      return key::kPgUp;
    default:
      return k;
  }
}

bool EndsEdit(uint8_t k) {
  switch (k) {
    case key::kCtrlD:
    case key::kCtrlG:
    case key::kEnter:
    case key::kEsc:
    case key::kUp:
    case key::kPgUp:
    case key::kDown:
    case key::kPgDn:
      return true;
    default:
      return k >= key::kF1 && k <= key::kF10;
  }
}

// The underline cursor of an edit in overwrite mode.
void OverwriteCursor() {
  if (IsColourScreen()) {
    SetCursorShape(6, 7);
  } else {
    SetCursorShape(11, 12);
  }
}

void ToggleInsert() {
  InsertMode = !InsertMode;
  if (InsertMode) {
    HalfBlockCursor();
  } else {
    OverwriteCursor();
  }
}

void Redraw(const Field& f) { PutTextAttr(f.x, f.y, HighlightAttribute(kEditFg, kEditBg), f.View()); }

// Removes the character at position i; a blank enters at the end.
void RemoveAt(Field& f, int i) {
  std::memmove(f.w + i - 1, f.w + i, static_cast<size_t>(f.maxLen - i));
  f.w[f.maxLen - 1] = ' ';
}

void BlankFrom(Field& f, int i) { std::memset(f.w + i - 1, ' ', static_cast<size_t>(f.maxLen - i + 1)); }

void EndPosition(Field& f) {
  f.p = f.maxLen;
  while (f.p > 0 && f.w[f.p - 1] == ' ') --f.p;
  if (f.p < f.maxLen) ++f.p;
}

// A typed character; true when it ran past the end of the field.
bool Type(Field& f, uint8_t k) {
  if (InsertMode) {
    std::memmove(f.w + f.p, f.w + f.p - 1, static_cast<size_t>(f.maxLen - f.p));
    f.w[f.p - 1] = static_cast<char>(k);
    ++f.p;
    Redraw(f);
  } else {
    pc::WriteChar(k);
    f.w[f.p - 1] = static_cast<char>(k);
    ++f.p;
  }
  return f.p > f.maxLen;
}

}  // namespace

void FieldEditor(char* chars, uint8_t& len, int16_t maxLen, int16_t colour, int16_t& key) {
  if (maxLen < 1) maxLen = 1;
  if (maxLen > kMaxField) maxLen = kMaxField;

  NormalCursor();
  pc::M.textAttr = HighlightAttribute(kEditFg, kEditBg);

  Field f;
  f.x = CursorColumn();
  f.y = CursorLine();
  f.maxLen = maxLen;
  const int given = len < maxLen ? len : maxLen;
  std::memset(f.w, ' ', sizeof f.w);
  std::memcpy(f.w, chars, static_cast<size_t>(given));
  std::memcpy(f.o, f.w, sizeof f.w);
  f.p = 1;
  Redraw(f);

  bool overflow = false;
  uint8_t k = 0;
  for (bool done = false; !done;) {
    if (f.p < 1) {
      f.p = 1;
      Beep();
    }
    if (f.p > f.maxLen) {
      f.p = f.maxLen;
      Beep();
    }
    PlaceCursor(static_cast<uint8_t>(f.x + f.p - 1), f.y);
    k = GetKey();
    if (TypedUpperHalf(k)) {  // a letter such as ü or é, whatever key shares its code
      overflow = Type(f, k);
      done = overflow;
      continue;
    }
    k = TranslateMouse(k);

    switch (k) {
      case key::kLeft:
        --f.p;
        break;
      case key::kRight:
        ++f.p;
        break;
      case key::kIns:
        ToggleInsert();
        break;
      case key::kDel:
        RemoveAt(f, f.p);
        Redraw(f);
        break;
      case key::kHome:
        if (f.p == 1) {
          Beep();
        } else {
          f.p = 1;
        }
        break;
      case key::kEnd:
        EndPosition(f);
        break;
      case key::kCtrlC:
      case key::kCtrlQ:
        std::memcpy(f.w, f.o, sizeof f.w);
        done = true;
        break;
      case key::kCtrlE:
        BlankFrom(f, 1);
        Redraw(f);
        f.p = 1;
        break;
      case key::kBackspace:
        if (f.p > 1) {
          RemoveAt(f, f.p - 1);
          Redraw(f);
          --f.p;
        } else {
          Beep();
        }
        break;
      case key::kCtrlX:
        BlankFrom(f, f.p);
        Redraw(f);
        break;
      default:
        if (EndsEdit(k)) {
          done = true;
        } else {
          overflow = Type(f, k);
          done = overflow;
        }
        break;
    }
  }

  if (InsertMode) ToggleInsert();

  int out = f.maxLen;
  while (out > 0 && f.w[out - 1] == ' ') --out;
  std::memcpy(chars, f.w, static_cast<size_t>(out));
  len = static_cast<uint8_t>(out);

  // background 0 * 16 + colour: a colour of 16 or more sets background bits
  PutTextAttr(f.x, f.y, static_cast<uint8_t>(colour), f.View());
  PlaceCursor(f.x, f.y);
  HideCursor();
  key = overflow ? int16_t{key::kOverflow} : int16_t{k};
}
