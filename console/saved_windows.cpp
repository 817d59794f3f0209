// Open and close windows: each open saves the screen beneath the window and
// its shadow, and the cursor, into one of a fixed number of slots.
#include "console/saved_windows.h"

#include <algorithm>

#include "console/screen_output.h"
#include "console/window_kit.h"
#include "platform/pc/pc.h"

namespace {

constexpr uint8_t kShadowChar = 219;
constexpr uint8_t kShadowFg = 8;
constexpr uint8_t kShadowBg = 0;

uint16_t CellOffset(const Console& console, int col, int line) {
  return static_cast<uint16_t>(console.WriteOffset + (line - 1) * console.ScreenColumns * 2 + (col - 1) * 2);
}

void SaveBox(const Console& console, SavedWindow& w) {
  w.cells.resize(
      static_cast<size_t>(std::max(0, w.line2 - w.line1 + 1) * std::max(0, w.col2 - w.col1 + 1) * 2));
  w.glyphs.resize(w.cells.size() / 2);
  uint8_t* out = w.cells.data();
  char32_t* glyph = w.glyphs.data();
  for (int line = w.line1; line <= w.line2; ++line)
    for (int col = w.col1; col <= w.col2; ++col) {
      const uint16_t at = CellOffset(console, col, line);
      *glyph++ = pc::PeekGlyph(console.WriteSegment, at);
      *out++ = pc::Peek(console.WriteSegment, at);
      *out++ = pc::Peek(console.WriteSegment, static_cast<uint16_t>(at + 1));
    }
}

void RestoreBox(const Console& console, const SavedWindow& w) {
  const uint8_t* in = w.cells.data();
  const char32_t* glyph = w.glyphs.data();
  for (int line = w.line1; line <= w.line2; ++line)
    for (int col = w.col1; col <= w.col2; ++col) {
      const uint16_t at = CellOffset(console, col, line);
      pc::Poke(console.WriteSegment, at, *in++);
      pc::Poke(console.WriteSegment, static_cast<uint16_t>(at + 1), *in++);
      pc::PokeGlyph(console.WriteSegment, at, *glyph++);
    }
}

void SaveCursor(SavedWindow& w) {
  pc::Registers r;
  r.ax = 0x0300;
  pc::VideoInterrupt(r);
  w.cursorLine = static_cast<uint8_t>((r.dx >> 8) + 1);
  w.cursorCol = static_cast<uint8_t>((r.dx & 0xFF) + 1);
  w.cursorFirst = static_cast<uint8_t>(r.cx >> 8);
  w.cursorLast = static_cast<uint8_t>(r.cx & 0xFF);
}

void DrawShadow(const Console& console, int x1, int y1, int x2, int y2) {
  const char block = static_cast<char>(kShadowChar);
  const int lastLine = std::min(y2 + 1, pc::kMaxLines);
  for (int line = y1 + 1; line <= lastLine; ++line)
    PutText(console, static_cast<uint8_t>(x1 - 1), static_cast<uint8_t>(line), kShadowFg, kShadowBg,
            {&block, 1});
  if (y2 + 1 <= pc::kMaxLines && x2 - 2 >= x1)
    PutText(console, static_cast<uint8_t>(x1), static_cast<uint8_t>(y2 + 1), kShadowFg, kShadowBg,
            CharRun(static_cast<uint8_t>(x2 - x1 - 1), block).View());
}

}  // namespace

void ForgetSavedWindows(Console& console) { console.OpenCount = 0; }

int OpenWindowCount(const Console& console) { return console.OpenCount; }

void OpenWindow(Console& console, uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, uint8_t fg, uint8_t bg,
                int16_t style) {
  if (console.OpenCount == kMaxOpenWindows) {
    console.WindowKitError = kWindowKitTooMany;
    return;
  }
  const bool shadowStyle = style >= 5 && style <= 9;
  const bool shadow = shadowStyle && x1 > 1;

  SavedWindow& w = console.Saved[static_cast<size_t>(console.OpenCount++)];
  w.col1 = std::max(1, shadow ? x1 - 1 : static_cast<int>(x1));
  w.line1 = std::max(1, static_cast<int>(y1));
  w.col2 = std::min(static_cast<int>(console.ScreenColumns), static_cast<int>(x2));
  w.line2 = std::min(pc::kMaxLines, shadow ? y2 + 1 : static_cast<int>(y2));
  w.screenColumns = console.ScreenColumns;
  w.screenLines = console.ScreenLineCount;
  SaveBox(console, w);
  SaveCursor(w);

  DrawPanel(console, x1, y1, x2, y2, fg, bg, static_cast<int16_t>(shadowStyle ? style - 5 : style));
  if (shadow) DrawShadow(console, x1, y1, x2, y2);
}

void CloseWindow(Console& console) {
  if (console.OpenCount == 0) return;
  const SavedWindow& w = console.Saved[static_cast<size_t>(--console.OpenCount)];
  // Cells saved on a screen of another size belong to no screen now: the
  // program draws its screen anew instead.
  if (w.screenColumns == console.ScreenColumns && w.screenLines == console.ScreenLineCount)
    RestoreBox(console, w);
  SetCursorShape(w.cursorFirst, w.cursorLast);
  PlaceCursor(w.cursorCol, w.cursorLine);
}
