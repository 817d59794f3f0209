// Choosing a batch run's areas from its parameters: by number, by name (blanks as underscores),
// or by directory.
#include "editor/batch/area_selection.h"

#include <algorithm>

#include "editor/batch/batch_text.h"
#include "platform/dos/dos.h"

namespace {

// The path as a directory: ending in a separator, so that every component
// of it is a directory on the way.
std::string AsDirectory(const std::string& path) {
  if (path.empty() || path.back() == '/' || path.back() == '\\') return path;
  return path + "/";
}

// The slot a number in the chooser stands for, or 0.
int SlotNumbered(const AreaTableRecord& table, const std::string& given) {
  if (given.empty() || given.size() > 4 || given.find_first_not_of("0123456789") != std::string::npos)
    return 0;
  const int n = std::stoi(given);
  return n >= 1 && n <= table.Count ? n : 0;
}

// Marks the areas the parameter names; false when it names none.
bool MarkNamed(const AreaTableRecord& table, const std::string& given, const charset::CodePage& page,
               std::vector<bool>& chosen) {
  if (given.empty()) return false;
  // As FLSEARCH.CTL writes a name: an underscore for each blank.
  std::string blanks = given;
  std::replace(blanks.begin(), blanks.end(), '_', ' ');
  bool any = false;
  for (int s = 1; s <= table.Count; ++s) {
    if (!SameAreaName(given, table.Slot[s].Name, page) && !SameAreaName(blanks, table.Slot[s].Name, page))
      continue;
    chosen[static_cast<size_t>(s)] = true;
    any = true;
  }
  if (any) return true;
  if (const int s = SlotNumbered(table, given); s != 0) {
    chosen[static_cast<size_t>(s)] = true;
    return true;
  }
  const std::string dir = AsDirectory(given);
  for (int s = 1; s <= table.Count; ++s) {
    if (!dos::SameFile(dir, table.Slot[s].FileDir)) continue;
    chosen[static_cast<size_t>(s)] = true;
    any = true;
  }
  return any;
}

}  // namespace

bool SelectAreas(const AreaTableRecord& table, const std::vector<std::string>& named,
                 const charset::CodePage& page, std::vector<int>& slots, std::string& unknown) {
  slots.clear();
  std::vector<bool> chosen(static_cast<size_t>(table.Count) + 1, named.empty());
  for (const std::string& given : named) {
    if (!MarkNamed(table, given, page, chosen)) {
      unknown = given;
      return false;
    }
  }
  for (int s = 1; s <= table.Count; ++s)
    if (chosen[static_cast<size_t>(s)]) slots.push_back(s);
  return true;
}

bool FindIgnoredAreas(const AreaTableRecord& table, const charset::CodePage& page, IgnorePatterns& ignore,
                      ConfError& error) {
  for (AreaIgnore& a : ignore.OfArea) {
    std::string unknown;
    if (!SelectAreas(table, {a.Area}, page, a.Slots, unknown)) {
      error = {a.Line, "ignore." + a.Area.substr(0, 40) + " names no area"};
      return false;
    }
  }
  return true;
}
