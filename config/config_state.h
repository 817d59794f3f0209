#pragma once
// zubcfg's state (the settings record being edited and the item the menu
// returned last), owned by its start and passed by reference, and the texts
// of the menu and the choosers.
#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "common/settings.h"

constexpr int kMenuItems = 12;
constexpr int kSaveItem = 12;
constexpr int kColourCount = 16;
constexpr int kBackgroundCount = 8;

struct ConfigState {
  Settings settings{};          // only bytes 0-10 ever change
  uint8_t currentMenuItem = 0;  // 1-12; item n < 12 edits byte n - 1
};

// Position i names colour i - 1; the backgrounds are the first eight.
inline constexpr std::array<std::string_view, kColourCount> kColourNames = {
    "Black", "Blue",    "Green",    "Cyan",    "Red",    "Magenta",   "Brown",  "Lt Gray",
    "Gray",  "Lt Blue", "Lt Green", "Lt Cyan", "Lt Red", "LtMagenta", "Yellow", "White"};
inline constexpr std::span<const std::string_view> kBackgroundNames =
    std::span(kColourNames).first<kBackgroundCount>();
inline constexpr std::array<std::string_view, 2> kAnswers = {"Yes", "NO!"};

inline constexpr std::array<std::string_view, kMenuItems> kMenuTexts = {
    " Allow 43/60 Line mode?  ", "   Top line forground    ", "  Top line background    ",
    " Second line forground   ", " Second line background  ", " Window border forground ",
    "Window border background ", "    Window forground     ", "    Window Background    ",
    "Window hilight forground ", "Window hilight background", "   Save new options      "};
static_assert(std::ranges::all_of(kMenuTexts, [](std::string_view t) { return t.size() == 25; }),
              "every menu text is 25 characters");
