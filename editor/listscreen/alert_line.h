#pragma once
// zub's alert line: a text on line 2, white on red, over the key help or
// the prompt.
#include <string_view>

#include "common/text.h"
#include "console/console.h"

void PutAlertLine(const Console& console, std::string_view text);

// Words as zub's alerts spell them: a blank between letters and three
// between words, centred on the 80 columns ("N O   D E S C ..."). The words
// come in capitals; a file name keeps its letters.
Text<80> SpacedAlertText(std::string_view words);
// A text centred on the 80 columns, blanks on both sides to fill them; a
// longer one is cut to 80.
Text<80> CentredText(std::string_view text);
