#pragma once
// zubcfg's title screen, drawn in two steps around the reading of the
// settings file: the background first, then banner, logo, version and the
// panel that holds the menu.
#include <string_view>

#include "console/console.h"

void DrawTitleBackground(const Console& console);
void DrawTitleTexts(const Console& console);
// Both steps: the title screen drawn anew after a resize.
void DrawTitleScreen(const Console& console);
// A line under the panel that says what went wrong, white on red.
void ShowConfigNotice(const Console& console, std::string_view text);
