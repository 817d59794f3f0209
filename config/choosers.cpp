#include "config/choosers.h"

#include <cstdint>

#include "config/config_state.h"
#include "console/pick_list.h"
#include "console/window_kit.h"

namespace {

// Runs the pick list over the items inside a shadowed window and closes the
// window again; the rest of the options stay as the menu set them.
template <int N>
void RunChooser(uint8_t windowRight, uint8_t windowBottom, const Text<N>* items, int count) {
  PickListOptions.FrameX = 3;
  PickListOptions.FrameY = 2;
  PickListOptions.Rows = static_cast<uint8_t>(count);
  PickListOptions.HighBg = 4;
  PickListOptions.FrameStyle = 2;
  OpenWindow(3, 2, windowRight, windowBottom, 14, 8, 5);
  PickList(items, N, count);
  CloseWindow();
}

// The settings byte of each menu item 1-11: item n edits byte n - 1.
constexpr uint8_t Settings::*kItemByte[kMenuItems - 1] = {
    &Settings::BigScreenAllowed, &Settings::TopLineFg,   &Settings::TopLineBg,  &Settings::SecondLineFg,
    &Settings::SecondLineBg,     &Settings::BorderFg,    &Settings::BorderBg,   &Settings::WindowFg,
    &Settings::WindowBg,         &Settings::HighlightFg, &Settings::HighlightBg};

uint8_t& CurrentByte() { return Config.settings.*kItemByte[Config.currentMenuItem - 1]; }

}  // namespace

void AnswerChooser() {
  RunChooser(12, 4, Config.answers, 2);
  if (Config.currentMenuItem == 1) Config.settings.BigScreenAllowed = Chosen == 1 ? 1 : 0;
}

void ColourChooser() {
  RunChooser(18, 19, Config.colourNames, kColourCount);
  CurrentByte() = static_cast<uint8_t>(Chosen - 1);
}

void BackgroundChooser() {
  RunChooser(16, 11, Config.backgroundNames, kBackgroundCount);
  CurrentByte() = static_cast<uint8_t>(Chosen - 1);
}
