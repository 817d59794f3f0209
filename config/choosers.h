#pragma once
// The value choosers: a shadowed window over a pick list at the top left;
// each stores its choice in the settings byte of the current menu item. They
// take the menu's pick-list options and change only their place, rows,
// highlight background and frame.
struct PickOptions;

void AnswerChooser(const PickOptions& menu);      // byte 0: "Yes" 1, "NO!" 0
void ColourChooser(const PickOptions& menu);      // a foreground, 0-15
void BackgroundChooser(const PickOptions& menu);  // a background, 0-7
