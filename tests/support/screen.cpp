// Reading text from the in-memory machine's screen: a span, a line, the whole screen.
#include "tests/support/screen.h"

#include "platform/pc/pc.h"

std::string ScreenText(int line, int from, int to) {
  std::string s;
  for (int c = from; c <= to; ++c) s += static_cast<char>(pc::CellChar(c, line));
  return s;
}

std::string ScreenLine(int line) {
  std::string s = ScreenText(line, 1, pc::Columns());
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

uint8_t ScreenAttr(int col, int line) { return pc::CellAttr(col, line); }

std::string ScreenDump() {
  std::string s;
  for (int l = 1; l <= pc::ScreenLines(); ++l) s += ScreenLine(l) + "\n";
  return s;
}
