// zub's alert line on line 2, white on red, and the spaced-out text it shows.
#include "editor/listscreen/alert_line.h"

#include <algorithm>
#include <string>

#include "console/colours.h"
#include "console/screen_output.h"

void PutAlertLine(const Console& console, std::string_view text) {
  PutLine(console, 2, colour::kAlertFg, colour::kAlertBg, text);
}

Text<80> SpacedAlertText(std::string_view words) {
  std::string spaced;
  for (const char c : words) spaced += c == ' ' ? std::string("  ") : std::string(1, c) + " ";
  if (!spaced.empty()) spaced.pop_back();
  return CentredText(spaced);
}

Text<80> CentredText(std::string_view text) {
  const size_t width = std::min<size_t>(text.size(), 80);
  std::string line((80 - width) / 2, ' ');
  line += text.substr(0, width);
  line.resize(80, ' ');
  return Text<80>(line);
}
