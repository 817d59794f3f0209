// zubcfg's title screen and its notices.
#include "config/title_screen.h"

#include <string_view>

#include "console/logo.h"
#include "console/screen_output.h"
#include "console/window_kit.h"

namespace {

constexpr char kBanner[] =
    "  ZUB Configuration editor Ver 1.0"
    "\xE1"
    "  Arrow keys/Enter select items, Esc Aborts  ";
static_assert(sizeof kBanner == 81, "the banner fills line 1");

constexpr char kVersion[] =
    "Configuration Editor Ver 1.0"
    "\xE1";
static_assert(sizeof kVersion == 30);

}  // namespace

void DrawTitleBackground(const Console& console) {
  FillRect(console, 1, 1, 80, 20, 15, 1, 176);
  BlankRect(console, 1, 21, 80, 25, 14, 0);
}

void DrawTitleScreen(const Console& console) {
  DrawTitleBackground(console);
  DrawTitleTexts(console);
}

void ShowConfigNotice(const Console& console, std::string_view text) { PutCentred(console, 22, 15, 4, text); }

void DrawTitleTexts(const Console& console) {
  PutText(console, 1, 1, 15, 4, kBanner);
  DrawLogo(console);
  PutText(console, 41, 12, 15, 1, kVersion);
  DrawPanel(console, 8, 14, 72, 19, 11, 1, 2);
}
