#pragma once
// The FILES.BBS line of an entry: what a line reads as, the line an entry
// writes, and a line as the screen shows it.
#include <string>
#include <string_view>
#include <vector>

#include "editor/filelist/file_list.h"

// What a FILES.BBS line reads as: its name, letter case kept, and the
// description of 47 columns after it. A line padded to column 15 holds the
// name in columns 1-12 (blanks and characters 0 dropped) and the
// description from column 15, or from column 14 when that one is not a
// blank. A file line written as a name, blanks and the text (column 13 not
// blank and a first word of at most 12 characters, or columns 1-12 that
// read as no DOS name where the first word does) holds the name as its
// first word and the description from the first non-blank after it. Only
// the first 80 columns are read; a shorter line counts as filled with
// blanks. Under the long-name rule (dos::NameRule::Long) a line's first
// word of 13 to 255 bytes is its name too, and a line starting with a
// double quote holds the name up to the next one ("Name With Spaces.zip"
// text); the description follows such a name wherever it ends.
struct ListLineFields {
  NameText Name;
  Text<47> Description;
};
ListLineFields ReadListLine(std::string_view line);
// The same for a line whose layout is known.
ListLineFields ReadListLine(std::string_view line, const LineText::Layout& layout);

// An entry for a line of the list, as the load makes one: kept, missing,
// dated `date` (the start stamp), with the line's bytes and what they read
// as. Its line end is the file's own (empty).
// The line's bytes are kept in the list's Lines.
FileEntry EntryOfLine(AreaList& list, std::string_view line, const DateTime& date);
// Gives the entry (one of the list's) another line: its bytes, kept in the
// list's Lines, and what they read as; its flags and line end stay.
void TakeLine(AreaList& list, FileEntry& e, std::string_view line);

// A line as the screen shows it: its first `columns` columns (80 to 255), a
// tab going on to the next column after a multiple of 8.
Text<255> ShownLine(std::string_view line, int columns = 80);

// The text of a continuation line as it shows and is edited: from the first
// column after its leading blanks and tabs (Column, 1 to `columns`; 2 for
// an empty line, so that text typed there keeps a blank before it) to
// column `columns`.
struct ShownLineText {
  int Column;
  Text<255> Shown;
};
ShownLineText ShownText(std::string_view line, int columns = 80);
// The line with its shown text replaced: its leading blanks and tabs as
// they were (a blank for an empty line), the text (trailing blanks
// dropped), and whatever the line held past column `columns`, still from
// the column after it.
std::string WithShownText(std::string_view line, std::string_view text, int columns = 80);

// A file's description as a wide screen shows and edits it: the
// description, and when its line goes on past the description's 47
// columns, the description filled to 47 and what the line holds after it.
std::string WideDescription(const FileEntry& e);
// Gives the entry the wide text: its first 47 characters are the
// description (trailing blanks dropped); the rest, when it is not what the
// line already holds past the description, becomes what the line holds
// there (the entry then takes a line of its own with it, as TakeLine does).
void TakeWideDescription(AreaList& list, FileEntry& e, std::string_view text);

// Whether the name and description of an entry that came from a line are
// what that line reads as (trailing blanks of the description aside),
// compared with it.
bool EntryTextsAsInLine(const FileEntry& e);
// True when the entry came from a line and its name and description are
// still what that line reads as: at once for texts that still hold what
// the load read from it.
inline bool EntryUnchanged(const FileEntry& e) {
  return e.FromLine && ((e.Name.AsRead() && e.Description.AsRead()) || EntryTextsAsInLine(e));
}

// The bytes of the entry's line, without its line end. An unchanged entry
// gives the line it was loaded from, byte for byte. Any other keeps its
// line's layout: a line written as a name and blanks gives the name, the
// same blanks and the new description; a new line, or one padded to column
// 15, the name filled with blanks to 14 columns and the description. The
// name stands as its line held it when only the description changed; a
// line end or a Ctrl-Z inside the description is written as a blank; and
// whatever the loaded line held past the description follows from the
// column where it stood.
std::string EntryLine(const FileEntry& e);

// How a name stands in a line: as it is, or in double quotes when it holds
// a blank or a tab (or starts with a quote).
std::string WrittenName(std::string_view name);
// Whether an entry of this name, written as a new line, reads back as that
// very name: false for a name a list cannot hold (a line end, a leading
// blank, a comment's "-", quotes it cannot stand in, or over 12
// characters under the DOS rule).
bool NameReadsBack(std::string_view name);

// The lines of the file at entry `file` as they go into a list: its own
// line, then its continuation lines in their order, each as EntryLine gives
// it.
std::vector<std::string> FileLines(const AreaList& list, int32_t file);
