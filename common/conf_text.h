#pragma once
// A settings text of `name = value` lines (zub.conf): the lines read into
// names and values, and the values a setting commonly takes. What each name
// means, and which names exist, is the reader's own table.
#include <string>
#include <string_view>
#include <vector>

// One setting as it stands in the text: its line number (from 1), its name,
// what follows the name's first "." ("ignore.Games": "Games"; empty when
// the name has none) and its value, blanks around each taken off.
struct ConfSetting {
  int Line = 0;
  std::string Name;
  std::string Qualifier;
  std::string Value;
};

// What was wrong, and on which line (0: nothing).
struct ConfError {
  int Line = 0;
  std::string Text;
};

// Reads the text: one `name = value` a line; blank lines and lines whose
// first non-blank is "#" are comments; a line ends at LF, CR LF or CR. A
// name is letters, digits and "-", then it may have a "." and a qualifier
// (any bytes but "="); the value is the rest of the line after the "=" (it
// may be empty or hold blanks and "#"). False, with the line in `error`,
// for a line that is neither, or for a name (and qualifier) given twice
// unless the name is one of `repeatable` (whose lines add up).
bool ReadConfText(std::string_view text, std::vector<ConfSetting>& settings, ConfError& error,
                  const std::vector<std::string_view>& repeatable = {});

// "yes" or "no" in any letter case into `value`; false for anything else.
bool ConfYesNo(std::string_view text, bool& value);
