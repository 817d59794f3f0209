#pragma once
// The value choosers: a shadowed window over a pick list at the top left;
// each stores its choice in the settings byte of the current menu item.
void AnswerChooser();      // byte 0: "Yes" 1, "NO!" 0
void ColourChooser();      // a foreground, 0-15
void BackgroundChooser();  // a background, 0-7
