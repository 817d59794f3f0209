#include "config/config_state.h"

#include <string_view>

ConfigState Config;

namespace {

constexpr std::string_view kColourNames[kColourCount] = {
    "Black", "Blue",    "Green",    "Cyan",    "Red",    "Magenta",   "Brown",  "Lt Gray",
    "Gray",  "Lt Blue", "Lt Green", "Lt Cyan", "Lt Red", "LtMagenta", "Yellow", "White"};

constexpr std::string_view kMenuTexts[kMenuItems] = {
    " Allow 43/60 Line mode?  ", "   Top line forground    ", "  Top line background    ",
    " Second line forground   ", " Second line background  ", " Window border forground ",
    "Window border background ", "    Window forground     ", "    Window Background    ",
    "Window hilight forground ", "Window hilight background", "   Save new options      "};

constexpr bool AllMenuTextsAre25() {
  for (auto t : kMenuTexts)
    if (t.size() != 25) return false;
  return true;
}
static_assert(AllMenuTextsAre25(), "every menu text is 25 characters");

}  // namespace

void SetUpConfigTexts() {
  Config = ConfigState{};
  for (int i = 0; i < kColourCount; ++i) Config.colourNames[i] = kColourNames[i];
  for (int i = 0; i < kBackgroundCount; ++i) Config.backgroundNames[i] = Config.colourNames[i];
  Config.answers[0] = "Yes";
  Config.answers[1] = "NO!";
  for (int i = 0; i < kMenuItems; ++i) Config.menuTexts[i] = kMenuTexts[i];
}
