#pragma once
// Reading the in-memory machine's screen in tests.
#include <cstdint>
#include <string>

// Characters of columns from..to (1-based, inclusive) of a line.
std::string ScreenText(int line, int from = 1, int to = 80);
// The whole line (every column the screen has), trailing blanks removed.
std::string ScreenLine(int line);
uint8_t ScreenAttr(int col, int line);
// The whole visible screen, one line per row, trailing blanks removed.
std::string ScreenDump();
