#pragma once
// zubcfg's state: the settings record being edited, the item the menu
// returned last and the texts of the menu and the choosers.
#include <cstdint>

#include "common/settings.h"
#include "common/text.h"

constexpr int kMenuItems = 12;
constexpr int kSaveItem = 12;
constexpr int kColourCount = 16;
constexpr int kBackgroundCount = 8;

struct ConfigState {
  Settings settings;                  // only bytes 0-10 ever change
  uint8_t currentMenuItem;            // 1-12; item n < 12 edits byte n - 1
  Text<9> colourNames[kColourCount];  // position i names colour i - 1
  Text<7> backgroundNames[kBackgroundCount];
  Text<3> answers[2];  // "Yes", "NO!"
  Text<25> menuTexts[kMenuItems];
};
extern ConfigState Config;

// Empties the state and sets up the texts.
void SetUpConfigTexts();
