// The logo's letters and their shadow, drawn from one picture of the bodies.
#include "console/logo.h"

#include <cstdint>

#include "console/screen_output.h"

namespace {

constexpr int kLeft = 22;  // first column
constexpr int kTop = 3;    // first line
constexpr int kWidth = 37;
constexpr int kLines = 10;
constexpr uint8_t kShade = 177;
constexpr uint8_t kBlue = 1;
constexpr uint8_t kLineColours[kLines] = {13, 14, 10, 12, 11, 13, 14, 10, 12, 13};

// The letters' bodies, drawn in the medium shade; the last line and the last
// column are left free for the shadow.
constexpr char kBody[kLines - 1][kWidth] = {
    "##########   ###    ###   ######### ",  //
    "##########   ###    ###   ###    ###",  //
    "      ###    ###    ###   ###    ###",  //
    "     ###     ###    ###   ###    ###",  //
    "    ###      ###    ###   ######### ",  //
    "   ###       ###    ###   ###    ###",  //
    "  ###        ###    ###   ###    ###",  //
    "##########   ##########   ###    ###",  //
    "##########    ########    ######### ",  //
};

bool IsBody(int row, int col) {
  if (row < 0 || row >= kLines - 1 || col < 0 || col >= kWidth - 1) return false;
  return kBody[row][col] == '#';
}

// The shadow is the outline of the bodies moved half a cell right and down,
// drawn with single lines through the centres of the free cells: each arm of
// a cell's line piece is a side of a body cell edge that has body on one side
// only.
uint8_t Glyph(int row, int col) {
  if (IsBody(row, col)) return kShade;
  const bool left = IsBody(row - 1, col - 1) != IsBody(row, col - 1);
  const bool right = IsBody(row - 1, col) != IsBody(row, col);
  const bool up = IsBody(row - 1, col - 1) != IsBody(row - 1, col);
  const bool down = IsBody(row, col - 1) != IsBody(row, col);
  const int arms = (left ? 1 : 0) | (right ? 2 : 0) | (up ? 4 : 0) | (down ? 8 : 0);
  switch (arms) {
    case 1 | 2:
      return 196;  // horizontal
    case 4 | 8:
      return 179;  // vertical
    case 2 | 8:
      return 218;  // down and right
    case 1 | 8:
      return 191;  // down and left
    case 2 | 4:
      return 192;  // up and right
    case 1 | 4:
      return 217;  // up and left
    case 1 | 2 | 4 | 8:
      return 197;  // two corners meeting
    default:
      return ' ';
  }
}

}  // namespace

void DrawLogo(const Console& console) {
  for (int row = 0; row < kLines; ++row) {
    char line[kWidth];
    for (int col = 0; col < kWidth; ++col) line[col] = static_cast<char>(Glyph(row, col));
    PutText(console, kLeft, static_cast<uint8_t>(kTop + row), kLineColours[row], kBlue, {line, kWidth});
  }
}
