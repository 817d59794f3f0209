#include "editor/listscreen/field_editor.h"

#include <cstring>
#include <string_view>

#include "console/beep.h"
#include "console/keyboard.h"
#include "console/screen_output.h"
#include "console/window_kit.h"
#include "platform/pc/pc.h"

namespace {

constexpr int kMaxField = 80;
constexpr uint8_t kEditFg = 14;
constexpr uint8_t kEditBg = 1;

// The field being edited: its place, the working copy W (always maxLen
// characters), the copy O taken at entry, the cursor position P and the
// insert mode.
struct Field {
  uint8_t x, y;
  int maxLen;
  char w[kMaxField];
  char o[kMaxField];
  int p;
  bool insert;
  std::string_view View() const { return {w, static_cast<size_t>(maxLen)}; }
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

bool EndsEdit(Key k) {
  switch (k.Id()) {
    case key::kCtrlD.Id():
    case key::kCtrlG.Id():
    case key::kEnter.Id():
    case key::kEsc.Id():
    case key::kUp.Id():
    case key::kPgUp.Id():
    case key::kDown.Id():
    case key::kPgDn.Id():
    case key::kCtrlF.Id():
    case key::kCtrlL.Id():
    case key::kCtrlHome.Id():
    case key::kCtrlPgUp.Id():
    case key::kCtrlEnd.Id():
    case key::kCtrlPgDn.Id():
      return true;
    default:
      return k.IsNamed() && k.code >= key::kF1.code && k.code <= key::kF10.code;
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

void ToggleInsert(Field& f) {
  f.insert = !f.insert;
  if (f.insert) {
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
  if (f.insert) {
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

Key FieldEditor(char* chars, uint8_t& len, int16_t maxLen, int16_t colour) {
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
  f.insert = false;
  Redraw(f);

  bool overflow = false;
  Key k;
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
    if (k.IsUpperHalfChar()) {  // a letter such as ü or é, whatever key shares its code
      overflow = Type(f, k.code);
      done = overflow;
      continue;
    }
    k = TranslateMouse(k);

    switch (k.Id()) {
      case key::kLeft.Id():
        --f.p;
        break;
      case key::kRight.Id():
        ++f.p;
        break;
      case key::kIns.Id():
        ToggleInsert(f);
        break;
      case key::kDel.Id():
        RemoveAt(f, f.p);
        Redraw(f);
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
        std::memcpy(f.w, f.o, sizeof f.w);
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
        BlankFrom(f, f.p);
        Redraw(f);
        break;
      default:
        if (EndsEdit(k)) {
          done = true;
        } else {
          overflow = Type(f, k.code);  // also an extended key of no command
          done = overflow;
        }
        break;
    }
  }

  if (f.insert) ToggleInsert(f);

  int out = f.maxLen;
  while (out > 0 && f.w[out - 1] == ' ') --out;
  std::memcpy(chars, f.w, static_cast<size_t>(out));
  len = static_cast<uint8_t>(out);

  // background 0 * 16 + colour: a colour of 16 or more sets background bits
  PutTextAttr(f.x, f.y, static_cast<uint8_t>(colour), f.View());
  PlaceCursor(f.x, f.y);
  HideCursor();
  return overflow ? key::kOverflow : k;
}
