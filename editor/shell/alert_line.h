#pragma once
// zub's alert line: a text on line 2, white on red, over the key help or
// the prompt.
#include <string_view>

void PutAlertLine(std::string_view text);
