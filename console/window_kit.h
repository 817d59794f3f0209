#pragma once
// The window kit: fills, saved windows with shadows, cursor placement and
// shapes, the 43/50-line screen and the screen line count.
#include <cstdint>

extern uint8_t ScreenLineCount;  // 25, or 43/50 after BigScreen

void WindowKitInit();
void FillRect(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, uint8_t fg, uint8_t bg, uint8_t ch);
void PlaceCursor(uint8_t col, uint8_t line);
uint8_t CursorColumn();
uint8_t CursorLine();
void SetCursorShape(uint8_t first, uint8_t last);
void NormalCursor();
void HalfBlockCursor();
void HideCursor();
void BigScreen();
void Screen25Lines();
// Styles 5-9 with x1 > 1: the frame in style - 5 and a shadow.
void OpenWindow(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, uint8_t fg, uint8_t bg, int16_t style);
void CloseWindow();
int OpenWindowCount();
