#pragma once
// The files zub.conf's ignore settings keep out of the lists: the patterns
// for every area, and those for one area each.
#include <string>
#include <string_view>
#include <vector>

// One `ignore.AREA = ...` line: the area as written, the areas it names
// (slots, found once the catalogue is read) and its patterns.
struct AreaIgnore {
  int Line = 0;
  std::string Area;
  std::vector<std::string> Patterns;
  std::vector<int> Slots;
};

struct IgnorePatterns {
  std::vector<std::string> Every;  // `ignore = ...`, every line's patterns
  std::vector<AreaIgnore> OfArea;
};

// The patterns that hold for the area in this slot: every area's, then its own.
std::vector<std::string> PatternsOfArea(const IgnorePatterns& ignore, int slot);
// Whether a file name matches one of the patterns (shell globs, letter case aside).
bool IsIgnoredName(const std::vector<std::string>& patterns, std::string_view name);
