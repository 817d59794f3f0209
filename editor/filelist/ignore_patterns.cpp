// The files zub.conf's ignore settings keep out of the lists.
#include "editor/filelist/ignore_patterns.h"

#include <algorithm>

#include "common/name_glob.h"

std::vector<std::string> PatternsOfArea(const IgnorePatterns& ignore, int slot) {
  std::vector<std::string> patterns = ignore.Every;
  for (const AreaIgnore& a : ignore.OfArea)
    if (std::find(a.Slots.begin(), a.Slots.end(), slot) != a.Slots.end())
      patterns.insert(patterns.end(), a.Patterns.begin(), a.Patterns.end());
  return patterns;
}

bool IsIgnoredName(const std::vector<std::string>& patterns, std::string_view name) {
  return std::any_of(patterns.begin(), patterns.end(),
                     [name](const std::string& p) { return GlobMatches(p, name); });
}
