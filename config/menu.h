#pragma once
// zubcfg's menu: the 12 items in a one-row pick list inside the title panel.
// Runs one pass: the pick list from item 1, then the chosen item's chooser
// or the save, on the settings of `config`.
#include "config/config_state.h"
#include "console/console.h"

void RunMenuPass(Console& console, ConfigState& config);
