#pragma once
// The window kit: fills, saved windows with shadows, cursor placement and
// shapes, the 43/50-line screen; the line count, the saved windows and the
// last failure are the console's (console.h).
#include <cstdint>

#include "console/console.h"

// Console::WindowKitError.
constexpr uint8_t kWindowKitNoEga = 1;    // BigScreen without an EGA or VGA
constexpr uint8_t kWindowKitTooMany = 2;  // an open beyond kMaxOpenWindows

void WindowKitInit(Console& console);
void FillRect(const Console& console, uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, uint8_t fg, uint8_t bg,
              uint8_t ch);
void PlaceCursor(uint8_t col, uint8_t line);
uint8_t CursorColumn();
uint8_t CursorLine();
void SetCursorShape(uint8_t first, uint8_t last);
// The shapes of the adapter the console writes to.
void NormalCursor(const Console& console);
void HalfBlockCursor(const Console& console);
void HideCursor();
// The big screen, when the adapter has one; it is wanted from then on.
void BigScreen(Console& console);
void Screen25Lines(Console& console);
// After the terminal took a new size: the console's columns and lines are
// the machine's, with the big screen when it is wanted and the adapter now
// has one.
void FollowTerminalSize(Console& console);
// Saves what lies under the window and its shadow, and the cursor, then
// draws a panel. Styles 5-9 draw the frame in style - 5 and, with x1 > 1, a
// shadow (character 219, dark grey on black) in column x1 - 1 (lines y1 + 1
// to y2 + 1) and on line y2 + 1 (columns x1 to x2 - 2). Beyond
// kMaxOpenWindows the open is refused: nothing is drawn.
void OpenWindow(Console& console, uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, uint8_t fg, uint8_t bg,
                int16_t style);
// Restores what the last open window saved (its cells only when the screen
// still has the size it had then); with none open, nothing.
void CloseWindow(Console& console);
int OpenWindowCount(const Console& console);
