#pragma once
// Lines appended at the end of an area's list: a file moved into the area,
// and files added by the batch mode. The text's own line ends and a Ctrl-Z
// with what follows it stay as they are (dos::TextOpenAppend).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos.h"

// Opens the list at listPath for appending; a list that does not exist yet
// is made empty first, so that each line is in place once written.
uint16_t OpenListForAppending(dos::File& list, std::string_view listPath);

// Appends the lines, each ended as the list's lines end, and writes them out.
// When any of them cannot be written, none of them stays in the list and
// the status comes back.
uint16_t AppendListLines(dos::File& list, const std::vector<std::string>& lines);
