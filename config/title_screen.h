#pragma once
#include <string_view>

// zubcfg's title screen, drawn in two steps around the reading of the
// settings file: the background first, then banner, logo, version and the
// panel that holds the menu.
void DrawTitleBackground();
void DrawTitleTexts();
// A line under the panel that says what went wrong, white on red.
void ShowConfigNotice(std::string_view text);
