// Reading a settings text of `name = value` lines.
#include "common/conf_text.h"

#include "common/text.h"

namespace {

bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
}

// Printable ASCII for an error text: other bytes as "?".
std::string Shown(std::string_view s) {
  std::string out;
  for (const char c : s.substr(0, 40)) out += (c >= ' ' && c < 127) ? c : '?';
  if (s.size() > 40) out += "...";
  return out;
}

}  // namespace

bool ReadConfText(std::string_view text, std::vector<ConfSetting>& settings, ConfError& error,
                  const std::vector<std::string_view>& repeatable) {
  settings.clear();
  error = ConfError{};
  int number = 0;
  while (!text.empty()) {
    ++number;
    size_t end = 0;
    while (end < text.size() && text[end] != '\n' && text[end] != '\r') ++end;
    const std::string_view line = Trimmed(text.substr(0, end));
    if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
    text.remove_prefix(end < text.size() ? end + 1 : end);
    if (line.empty() || line.front() == '#') continue;
    const size_t equals = line.find('=');
    const std::string_view whole = Trimmed(line.substr(0, equals));
    const size_t dot = whole.find('.');
    const std::string_view name = Trimmed(whole.substr(0, dot));
    const std::string_view qualifier = dot == std::string_view::npos ? "" : Trimmed(whole.substr(dot + 1));
    if (equals == std::string_view::npos || name.empty()) {
      error = {number, "not of the form name = value: " + Shown(line)};
      return false;
    }
    for (const char c : name) {
      if (!IsNameChar(c)) {
        error = {number, "a name holds letters, digits and -: " + Shown(name)};
        return false;
      }
    }
    if (dot != std::string_view::npos && qualifier.empty()) {
      error = {number, "nothing after the \".\" of " + Shown(whole)};
      return false;
    }
    bool repeats = false;
    for (const std::string_view r : repeatable) repeats = repeats || SameIgnoringCase(r, name);
    for (const ConfSetting& s : settings) {
      if (!repeats && SameIgnoringCase(s.Name, name) && SameIgnoringCase(s.Qualifier, qualifier)) {
        error = {number, Shown(whole) + " is given twice (first on line " + std::to_string(s.Line) + ")"};
        return false;
      }
    }
    settings.push_back(
        {number, std::string(name), std::string(qualifier), std::string(Trimmed(line.substr(equals + 1)))});
  }
  return true;
}

bool ConfYesNo(std::string_view text, bool& value) {
  if (SameIgnoringCase(text, "yes")) {
    value = true;
    return true;
  }
  if (SameIgnoringCase(text, "no")) {
    value = false;
    return true;
  }
  return false;
}
