#pragma once
// The 16 PC text colours by name (backgrounds take 0-7), and the colours of
// the programs' alert line.
#include <cstdint>

namespace colour {
constexpr uint8_t kBlack = 0;
constexpr uint8_t kBlue = 1;
constexpr uint8_t kGreen = 2;
constexpr uint8_t kCyan = 3;
constexpr uint8_t kRed = 4;
constexpr uint8_t kMagenta = 5;
constexpr uint8_t kBrown = 6;
constexpr uint8_t kLightGrey = 7;
constexpr uint8_t kDarkGrey = 8;
constexpr uint8_t kLightBlue = 9;
constexpr uint8_t kLightGreen = 10;
constexpr uint8_t kLightCyan = 11;
constexpr uint8_t kLightRed = 12;
constexpr uint8_t kLightMagenta = 13;
constexpr uint8_t kYellow = 14;
constexpr uint8_t kWhite = 15;

// Line 2 when something went wrong or needs the sysop's eye: white on red.
constexpr uint8_t kAlertFg = kWhite;
constexpr uint8_t kAlertBg = kRed;
}  // namespace colour
