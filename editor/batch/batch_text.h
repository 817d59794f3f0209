#pragma once
// The batch mode's texts: what zub holds in the PC character set or the
// board's code page, written out in UTF-8, each character as the screen
// shows it (the PC's symbols for control characters included, so a tab or a
// line end inside a name or a description never splits an output line).
#include <string>
#include <string_view>

#include "platform/charset/code_page.h"

// A text of the PC character set (a path).
std::string Utf8OfPcText(std::string_view text);
// A text of the board's code page (an area name, a file's name or its
// description); a byte that is no character of it is the replacement mark.
std::string Utf8OfBoardText(std::string_view text, const charset::CodePage& page);

// True when `given` (a parameter, UTF-8 or the board's code page) is `name`
// (a text of the board's code page) without regard to the case of a-z.
bool SameAreaName(std::string_view given, std::string_view name, const charset::CodePage& page);
