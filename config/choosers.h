#pragma once
// The value choosers: a shadowed window over a pick list at the top left;
// each stores its choice in the settings byte of the current menu item. They
// take the menu's pick-list options and change only their place, rows,
// highlight background and frame.
#include "config/config_state.h"
#include "console/console.h"

struct PickOptions;

// Byte 0: "Yes" 1, "NO!" 0.
void AnswerChooser(Console& console, ConfigState& config, const PickOptions& menu);
// A foreground, 0-15.
void ColourChooser(Console& console, ConfigState& config, const PickOptions& menu);
// A background, 0-7.
void BackgroundChooser(Console& console, ConfigState& config, const PickOptions& menu);
