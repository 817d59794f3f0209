#pragma once
// Keys in tests: the KeyCode bytes that scripts queue through the fixtures
// (a typed character's byte, an extended key's scan code + 128 or + 6, a
// mouse action's 128-133), and how a Key shows in a failure message.
#include <cstdint>
#include <ostream>

#include "console/key.h"

namespace keycode {
inline constexpr uint8_t kCtrlC = key::kCtrlC.code;
inline constexpr uint8_t kCtrlD = key::kCtrlD.code;
inline constexpr uint8_t kCtrlE = key::kCtrlE.code;
inline constexpr uint8_t kCtrlF = key::kCtrlF.code;
inline constexpr uint8_t kCtrlG = key::kCtrlG.code;
inline constexpr uint8_t kBackspace = key::kBackspace.code;
inline constexpr uint8_t kTab = key::kTab.code;
inline constexpr uint8_t kCtrlL = key::kCtrlL.code;
inline constexpr uint8_t kEnter = key::kEnter.code;
inline constexpr uint8_t kCtrlQ = key::kCtrlQ.code;
inline constexpr uint8_t kCtrlX = key::kCtrlX.code;
inline constexpr uint8_t kCtrlY = key::kCtrlY.code;
inline constexpr uint8_t kCtrlZ = key::kCtrlZ.code;
inline constexpr uint8_t kEsc = key::kEsc.code;
inline constexpr uint8_t kSpace = key::kSpace.code;
inline constexpr uint8_t kMouseUp = key::kMouseUp.code;
inline constexpr uint8_t kMouseDown = key::kMouseDown.code;
inline constexpr uint8_t kMouseLeft = key::kMouseLeft.code;
inline constexpr uint8_t kMouseRight = key::kMouseRight.code;
inline constexpr uint8_t kRightButton = key::kRightButton.code;
inline constexpr uint8_t kLeftButton = key::kLeftButton.code;
inline constexpr uint8_t kF1 = key::kF1.code;
inline constexpr uint8_t kF2 = key::kF2.code;
inline constexpr uint8_t kF3 = key::kF3.code;
inline constexpr uint8_t kF4 = key::kF4.code;
inline constexpr uint8_t kF5 = key::kF5.code;
inline constexpr uint8_t kF6 = key::kF6.code;
inline constexpr uint8_t kF7 = key::kF7.code;
inline constexpr uint8_t kF8 = key::kF8.code;
inline constexpr uint8_t kF9 = key::kF9.code;
inline constexpr uint8_t kF10 = key::kF10.code;
inline constexpr uint8_t kHome = key::kHome.code;
inline constexpr uint8_t kUp = key::kUp.code;
inline constexpr uint8_t kPgUp = key::kPgUp.code;
inline constexpr uint8_t kLeft = key::kLeft.code;
inline constexpr uint8_t kRight = key::kRight.code;
inline constexpr uint8_t kEnd = key::kEnd.code;
inline constexpr uint8_t kDown = key::kDown.code;
inline constexpr uint8_t kPgDn = key::kPgDn.code;
inline constexpr uint8_t kIns = key::kIns.code;
inline constexpr uint8_t kDel = key::kDel.code;
}  // namespace keycode

inline void PrintTo(const Key& k, std::ostream* os) {
  static constexpr const char* kKinds[] = {"None", "Char", "Named", "Mouse", "Overflow", "Resize", "Paste"};
  *os << kKinds[static_cast<int>(k.kind)] << "(" << static_cast<int>(k.code) << ")";
}
