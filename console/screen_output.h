#pragma once
// Screen output: texts, rectangles, frames and panels stored straight into
// the text-mode video memory, at 1-based (column, row) positions, where and
// as the console says (its segment, offset and snow check).
#include <cstdint>
#include <string_view>

#include "console/console.h"

void DetectVideo(Console& console);
// Has the display show the screen without waiting for the next key or
// pause: for texts that must be seen during long work. At most once per
// frame; what a call holds back shows with the next one or the next wait.
void ShowScreenNow();
void ScreenOutputInit(Console& console);
bool HasEgaOrBetter();
uint8_t CurrentVideoMode();
// The columns of the text mode in force (the mode query's AH).
uint8_t CurrentColumns();
bool IsColourScreen(const Console& console);
uint8_t ColourAttribute(uint8_t fg, uint8_t bg);
// A highlight (the picked item, the field being edited): its colours, or
// reverse video on a monochrome screen, where colours do not tell it apart.
uint8_t HighlightAttribute(const Console& console, uint8_t fg, uint8_t bg);

// A text of `count` copies of ch: 0 gives the empty text, above 80 one ch.
struct CharRunText {
  uint8_t len;
  char ch[80];
  std::string_view View() const { return {ch, len}; }
};
CharRunText CharRun(uint8_t count, char ch);

void PutTextAttr(const Console& console, uint8_t col, uint8_t row, uint8_t attr, std::string_view text);
// A text of the board (a list's line, a name, a description) in the
// board's code page: one cell per character, as many cells as the text has
// bytes (blanks after a text of fewer characters), each cell showing its
// character.
void PutBoardText(const Console& console, uint8_t col, uint8_t row, uint8_t attr, std::string_view text);
void PutChars(const Console& console, uint8_t col, uint8_t row, std::string_view text);
void PutAttrRun(const Console& console, uint8_t col, uint8_t row, uint8_t attr, uint16_t count);
void PutText(const Console& console, uint8_t col, uint8_t row, uint8_t fg, uint8_t bg, std::string_view text);
void PutCentred(const Console& console, uint8_t row, uint8_t fg, uint8_t bg, std::string_view text);
void PutVertical(const Console& console, uint8_t col, int16_t row, uint8_t fg, uint8_t bg,
                 std::string_view text);
void RecolourRect(const Console& console, uint8_t col1, uint8_t row1, uint8_t col2, uint8_t row2, uint8_t fg,
                  uint8_t bg);
// A whole line of the screen in fg on bg: the text from column 1 (cut to
// the screen's width), then blanks to the last column.
void PutLine(const Console& console, uint8_t row, uint8_t fg, uint8_t bg, std::string_view text);
void BlankRect(const Console& console, int16_t col1, int16_t row1, int16_t col2, int16_t row2, uint8_t fg,
               uint8_t bg);
void DrawFrame(const Console& console, int16_t col1, int16_t row1, int16_t col2, int16_t row2, uint8_t fg,
               uint8_t bg, int16_t style);
void DrawPanel(const Console& console, int16_t col1, int16_t row1, int16_t col2, int16_t row2, uint8_t fg,
               uint8_t bg, int16_t style);
void GrowPanel(const Console& console, int16_t col1, int16_t row1, int16_t col2, int16_t row2, uint8_t fg,
               uint8_t bg, int16_t style);
void DrawColumnLine(const Console& console, uint8_t col, uint8_t row1, uint8_t row2, uint8_t fg, uint8_t bg,
                    uint8_t style);
