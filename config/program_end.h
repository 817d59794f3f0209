#pragma once
// zubcfg's two ways out, both with exit code 0 and the cursor left normal at
// column 1, line 20: the save, and Esc in the menu or a chooser.
#include "config/config_state.h"
#include "console/console.h"
#include "console/key.h"

// Writes the record to "zub.key" in the current directory and ends; when it
// cannot be written, the old file stays, a line under the panel says so and
// the menu goes on.
void SaveAndEnd(const Console& console, const ConfigState& config);

// The pick-list hook of the menu and the choosers: Esc ends the program
// without writing anything; every other key goes on to the pick list.
void EscHook(const Console& console, Key& key);
