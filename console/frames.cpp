// Frames, panels, the growing panel and vertical lines.
#include "console/screen_output.h"
#include "platform/pc/pc.h"

namespace {

struct FrameChars {
  char topLeft, topRight, bottomLeft, bottomRight, horizontal, vertical;
};

FrameChars FrameCharsOf(int16_t style) {
  switch (style) {
    case 0:
      return {' ', ' ', ' ', ' ', ' ', ' '};
    case 1:
      return {'\xDA', '\xBF', '\xC0', '\xD9', '\xC4', '\xB3'};
    case 2:
      return {'\xC9', '\xBB', '\xC8', '\xBC', '\xCD', '\xBA'};
    case 3:
      return {'\xD6', '\xB7', '\xD3', '\xBD', '\xC4', '\xBA'};
    case 4:
      return {'\xD5', '\xB8', '\xD4', '\xBE', '\xCD', '\xB3'};
    default: {
      const auto c = static_cast<char>(style & 0xFF);
      return {c, c, c, c, c, c};
    }
  }
}

char ColumnLineChar(uint8_t style) {
  switch (style) {
    case 0:
      return ' ';
    case 1:
    case 3:
    case 6:
    case 8:
      return '\xB3';
    case 2:
    case 4:
    case 7:
    case 9:
      return '\xBA';
    default:
      return static_cast<char>(style);
  }
}

// One step of the growing panel: short enough that a panel across the
// screen opens in well under a second, long enough to be seen.
constexpr int kGrowStepMs = 8;

void GrowPause(const Console& console) {
  // GrowDelay turns the pause off when its count would be below 1.
  const auto count = static_cast<int16_t>(static_cast<uint32_t>(console.GrowDelay) * 1000u & 0xFFFF);
  if (count >= 1) pc::Delay(kGrowStepMs);
}

}  // namespace

void DrawFrame(const Console& console, int16_t col1, int16_t row1, int16_t col2, int16_t row2, uint8_t fg,
               uint8_t bg, int16_t style) {
  const FrameChars f = FrameCharsOf(style);
  const uint8_t attr = ColourAttribute(fg, bg);
  const auto c1 = static_cast<uint8_t>(col1);
  const auto c2 = static_cast<uint8_t>(col2);
  const auto inner = static_cast<uint8_t>(col2 - col1 - 1);
  const auto Put = [&console, attr](uint8_t col, int row, char c) {
    PutTextAttr(console, col, static_cast<uint8_t>(row), attr, std::string_view(&c, 1));
  };

  Put(c1, row1, f.topLeft);
  PutTextAttr(console, static_cast<uint8_t>(col1 + 1), static_cast<uint8_t>(row1), attr,
              CharRun(inner, f.horizontal).View());
  Put(c2, row1, f.topRight);
  for (int row = row1 + 1; row <= row2 - 1; ++row) {
    Put(c1, row, f.vertical);
    Put(c2, row, f.vertical);
  }
  Put(c1, row2, f.bottomLeft);
  PutTextAttr(console, static_cast<uint8_t>(col1 + 1), static_cast<uint8_t>(row2), attr,
              CharRun(inner, f.horizontal).View());
  Put(c2, row2, f.bottomRight);
}

void DrawPanel(const Console& console, int16_t col1, int16_t row1, int16_t col2, int16_t row2, uint8_t fg,
               uint8_t bg, int16_t style) {
  DrawFrame(console, col1, row1, col2, row2, fg, bg, style);
  BlankRect(console, static_cast<int16_t>(col1 + 1), static_cast<int16_t>(row1 + 1),
            static_cast<int16_t>(col2 - 1), static_cast<int16_t>(row2 - 1), fg, bg);
}

void GrowPanel(const Console& console, int16_t col1, int16_t row1, int16_t col2, int16_t row2, uint8_t fg,
               uint8_t bg, int16_t style) {
  const int h = (col2 - col1 + 1) < 2 * (row2 - row1 + 1) ? 2 : 1;

  int left = col1, right = col2, top = row1, bottom = row2;
  if (col2 - col1 >= 3) {
    const int m = col1 + (col2 - col1) / 2;
    left = m - 1;
    right = m + 2;
  }
  if (row2 - row1 >= 3) {
    const int m = row1 + (row2 - row1) / 2;
    top = m - 1;
    bottom = m + 2;
  }

  // Each step moves every side toward the full rectangle, so the loop ends.
  do {
    DrawPanel(console, static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(right),
              static_cast<int16_t>(bottom), fg, bg, style);
    left = col1 + h <= left ? left - h : col1;
    if (top > row1) --top;
    right = right + h <= col2 ? right + h : col2;
    if (bottom + 1 <= row2) ++bottom;
    GrowPause(console);
  } while (left != col1 || top != row1 || right != col2 || bottom != row2);

  DrawPanel(console, col1, row1, col2, row2, fg, bg, style);
}

void DrawColumnLine(const Console& console, uint8_t col, uint8_t row1, uint8_t row2, uint8_t fg, uint8_t bg,
                    uint8_t style) {
  const char c = ColumnLineChar(style);
  const uint8_t attr = ColourAttribute(fg, bg);
  const int from = row1 < row2 ? row1 : row2;
  const int to = row1 < row2 ? row2 : row1;
  for (int row = from; row <= to; ++row)
    PutTextAttr(console, col, static_cast<uint8_t>(row), attr, std::string_view(&c, 1));
}
