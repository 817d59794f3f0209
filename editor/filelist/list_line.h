#pragma once
// The FILES.BBS line of an entry, and the paths built from the current area.
#include <string>
#include <string_view>

#include "editor/filelist/file_list.h"

// What a FILES.BBS line reads as: the name from columns 1-12 (blanks and
// characters 0 dropped, a-z upper-cased) and the description of 47 columns
// from column 15, or from column 14 when that one is not a blank. Only the
// first 80 columns are read; a shorter line counts as filled with blanks.
struct ListLineFields {
  Text<12> Name;
  Text<47> Description;
};
ListLineFields ReadListLine(std::string_view line);

// True when the entry came from a line and its name and description are
// still what that line reads as (trailing blanks of the description aside).
bool EntryUnchanged(const FileEntry& e);

// The bytes of the entry's line, without its line end. An unchanged entry
// gives the line it was loaded from, byte for byte. Any other gives the name
// filled with blanks to 14 columns, then the description (a line end or a
// Ctrl-Z inside it written as a blank), then whatever its loaded line held past the
// description, from the column where it stood.
std::string EntryLine(const FileEntry& e);

// A directory text directly followed by a name. Built long enough that no
// path is ever cut: the file services refuse one above 80 characters.
Text<255> JoinPath(std::string_view dir, std::string_view name);
