#pragma once
// The batch mode's texts: what zub holds in the PC character set, written
// out in UTF-8, each character as the screen shows it (the PC's symbols for
// control characters included, so a tab or a line end inside a name or a
// description never splits an output line).
#include <string>
#include <string_view>

std::string Utf8OfPcText(std::string_view text);

// True when `given` (a parameter, UTF-8 or the PC character set) is `name`
// (a text of the PC character set) without regard to the case of a-z.
bool SameAreaName(std::string_view given, std::string_view name);
