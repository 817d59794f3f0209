#include "config/title_screen.h"

#include <string_view>

#include "console/logo.h"
#include "console/screen_output.h"
#include "console/window_kit.h"

namespace {

constexpr std::string_view kBanner =
    "  ZUB Configuration editor Ver 1.0"
    "\xE1"
    "  Arrow keys/Enter select items, Esc Aborts  ";
static_assert(kBanner.size() == 80, "the banner fills line 1");

constexpr std::string_view kVersion =
    "Configuration Editor Ver 1.0"
    "\xE1";
static_assert(kVersion.size() == 29);

}  // namespace

void DrawTitleBackground() {
  FillRect(1, 1, 80, 20, 15, 1, 176);
  BlankRect(1, 21, 80, 25, 14, 0);
}

void ShowConfigNotice(std::string_view text) { PutCentred(22, 15, 4, text); }

void DrawTitleTexts() {
  PutText(1, 1, 15, 4, kBanner);
  DrawLogo();
  PutText(41, 12, 15, 1, kVersion);
  DrawPanel(8, 14, 72, 19, 11, 1, 2);
}
