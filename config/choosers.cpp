// zubcfg's value choosers.
#include "config/choosers.h"

#include <cstdint>
#include <span>
#include <string_view>

#include "config/config_state.h"
#include "config/title_screen.h"
#include "console/pick_list.h"
#include "console/window_kit.h"

namespace {

// Runs the pick list over the items inside a shadowed window and closes the
// window again; the item chosen. The rest of the options stay as the menu
// set them.
int RunChooser(Console& console, const PickOptions& menu, uint8_t windowRight, uint8_t windowBottom,
               std::span<const std::string_view> items) {
  PickOptions o = menu;
  o.FrameX = 3;
  o.FrameY = 2;
  o.Rows = static_cast<uint8_t>(items.size());
  o.HighBg = 4;
  o.FrameStyle = 2;
  o.StartItem = 1;
  for (;;) {
    OpenWindow(console, 3, 2, windowRight, windowBottom, 14, 8, 5);
    const PickResult picked = PickList(console, o, items);
    CloseWindow(console);
    if (picked.LastKey != key::kResize) return picked.Chosen;
    // The title screen and the menu beneath drawn anew, the chooser over
    // them on the same item.
    DrawTitleScreen(console);
    ShowPickList(console, menu, kMenuTexts);
    o.StartItem = picked.Chosen;
  }
}

// The settings byte of each menu item 1-11: item n edits byte n - 1.
constexpr uint8_t Settings::*kItemByte[kMenuItems - 1] = {
    &Settings::BigScreenAllowed, &Settings::TopLineFg,   &Settings::TopLineBg,  &Settings::SecondLineFg,
    &Settings::SecondLineBg,     &Settings::BorderFg,    &Settings::BorderBg,   &Settings::WindowFg,
    &Settings::WindowBg,         &Settings::HighlightFg, &Settings::HighlightBg};

uint8_t& CurrentByte(ConfigState& config) { return config.settings.*kItemByte[config.currentMenuItem - 1]; }

}  // namespace

void AnswerChooser(Console& console, ConfigState& config, const PickOptions& menu) {
  const int chosen = RunChooser(console, menu, 12, 4, kAnswers);
  if (config.currentMenuItem == 1) config.settings.BigScreenAllowed = chosen == 1 ? 1 : 0;
}

void ColourChooser(Console& console, ConfigState& config, const PickOptions& menu) {
  CurrentByte(config) = static_cast<uint8_t>(RunChooser(console, menu, 18, 19, kColourNames) - 1);
}

void BackgroundChooser(Console& console, ConfigState& config, const PickOptions& menu) {
  CurrentByte(config) = static_cast<uint8_t>(RunChooser(console, menu, 16, 11, kBackgroundNames) - 1);
}
