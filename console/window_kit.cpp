// The window kit's screen side: line count, fills, cursor and line modes.
#include "console/window_kit.h"

#include <algorithm>

#include "console/screen_output.h"
#include "platform/pc/pc.h"

namespace {

pc::Registers CursorQuery() {
  pc::Registers r;
  r.ax = 0x0300;
  pc::VideoInterrupt(r);
  return r;
}

// The VGA's video state function answers only on a VGA.
bool IsVga() {
  pc::Registers r;
  r.ax = 0x1C00;
  r.cx = 0x0007;
  pc::VideoInterrupt(r);
  return r.Al() == 0x1C;
}

bool MonochromeAdapter(const Console& console) { return console.VideoSegment == pc::kMonoSegment; }

// Sets the recorded text mode again without clearing the screen, loads the
// font given by fontFunction, and keeps the cursor where and as it was.
void SetModeWithFont(Console& console, uint16_t fontFunction) {
  const pc::Registers cursor = CursorQuery();
  pc::Registers mode;
  mode.ax = static_cast<uint16_t>(0x0080 | console.TextMode);
  pc::VideoInterrupt(mode);
  if (fontFunction != 0) {
    pc::Registers font;
    font.ax = fontFunction;
    font.bx = 0;
    pc::VideoInterrupt(font);
  }
  console.ScreenLineCount = static_cast<uint8_t>(pc::ScreenLines());
  console.ScreenColumns = CurrentColumns();
  SetCursorShape(static_cast<uint8_t>(cursor.cx >> 8), static_cast<uint8_t>(cursor.cx & 0xFF));
  const int line = (cursor.dx >> 8) + 1;
  PlaceCursor(static_cast<uint8_t>((cursor.dx & 0xFF) + 1),
              static_cast<uint8_t>(line > console.ScreenLineCount ? console.ScreenLineCount : line));
}

}  // namespace

void WindowKitInit(Console& console) {
  console.TextMode = CurrentVideoMode();
  console.ScreenLineCount = static_cast<uint8_t>(pc::ScreenLines());
  console.ScreenColumns = CurrentColumns();
  console.WindowKitError = 0;
  console.BigScreenWanted = false;
}

void FillRect(const Console& console, uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, uint8_t fg, uint8_t bg,
              uint8_t ch) {
  if (x2 > console.ScreenColumns) x2 = console.ScreenColumns;
  if (y2 > pc::kMaxLines) y2 = pc::kMaxLines;
  if (x1 < 1 || y1 < 1 || x1 > x2 || y1 > y2) return;
  const uint8_t attr = ColourAttribute(fg, bg);
  // Runs of at most 80 characters: CharRun gives no longer one.
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; x += 80) {
      const CharRunText run = CharRun(static_cast<uint8_t>(std::min(x2 - x + 1, 80)), static_cast<char>(ch));
      PutTextAttr(console, static_cast<uint8_t>(x), static_cast<uint8_t>(y), attr, run.View());
    }
}

void PlaceCursor(uint8_t col, uint8_t line) {
  pc::Registers r;
  r.ax = 0x0200;
  r.bx = 0;
  r.dx = static_cast<uint16_t>(((line - 1) & 0xFF) << 8 | ((col - 1) & 0xFF));
  pc::VideoInterrupt(r);
}

uint8_t CursorColumn() { return static_cast<uint8_t>((CursorQuery().dx & 0xFF) + 1); }
uint8_t CursorLine() { return static_cast<uint8_t>((CursorQuery().dx >> 8) + 1); }

void SetCursorShape(uint8_t first, uint8_t last) {
  pc::Registers r;
  r.ax = 0x0100;
  r.cx = static_cast<uint16_t>(first << 8 | last);
  pc::VideoInterrupt(r);
}

void NormalCursor(const Console& console) {
  if (MonochromeAdapter(console))
    SetCursorShape(12, 13);
  else
    SetCursorShape(6, 7);
}

void HalfBlockCursor(const Console& console) {
  if (MonochromeAdapter(console))
    SetCursorShape(8, 13);
  else
    SetCursorShape(4, 7);
}

void HideCursor() { SetCursorShape(14, 0); }

void BigScreen(Console& console) {
  console.BigScreenWanted = true;
  if (!HasEgaOrBetter()) {
    console.WindowKitError = kWindowKitNoEga;
    return;
  }
  SetModeWithFont(console, 0x1112);  // the 8x8 font: 43 lines on an EGA, 50 on a VGA
}

// The normal font: 8x16 on a VGA, 8x14 on an EGA; a CGA or MDA has only one.
void Screen25Lines(Console& console) {
  console.BigScreenWanted = false;
  if (!HasEgaOrBetter())
    SetModeWithFont(console, 0);
  else
    SetModeWithFont(console, IsVga() ? 0x1114 : 0x1111);
}

void FollowTerminalSize(Console& console) {
  if (console.BigScreenWanted && HasEgaOrBetter()) {
    SetModeWithFont(console, 0x1112);
  }
  console.ScreenLineCount = static_cast<uint8_t>(pc::ScreenLines());
  console.ScreenColumns = CurrentColumns();
}
