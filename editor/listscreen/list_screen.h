#pragma once
// The list editor's screen: banner, key-help line and one row per entry of
// the page, and where the view of the list stands.
#include <cstdint>
#include <string>
#include <string_view>

#include "common/text.h"
#include "console/console.h"
#include "editor/filelist/board.h"
#include "editor/filelist/edit_history.h"
#include "editor/filelist/file_list.h"

// What Ctrl-F last looked for, which Ctrl-L looks for again, and whether
// its "not found" stands on line 2 in place of the key help.
struct FindState {
  Text<80> Wanted;
  bool NoticeShown = false;
};

// The open area as the edit loop shows it: the console it is drawn with, the
// list, the board it belongs to, the page (entries above it) and the cursor's row on it, how many
// files are tagged, and what the visit changed.
struct ListScreen {
  Console& console;
  AreaList& list;
  const Board& board;
  int32_t TopIndex = 0;   // entries above the page
  int32_t CursorRow = 1;  // 1..PageRows()
  int32_t TagCount = 0;
  EditHistory History{};
  FindState Find{};
  bool WholeNameShown = false;  // line 2 shows the current entry's whole name

  int32_t Current() const { return TopIndex + CursorRow; }
};

int32_t PageRows(const Console& console);  // screen lines - 3
void DrawListScreen(const ListScreen& screen);
// After a resize: the page fitted to the screen's rows with the cursor on
// the entry it was on, and the screen drawn with the position readout.
void LayOutAgain(ListScreen& screen);
// The key-help line, line 2.
void DrawKeyHelp(const ListScreen& screen);
// Paints entry TopIndex + r on line r + 2.
void DrawRow(const ListScreen& screen, int32_t r);
// The row of entry i on this page, or 0 when it is on another page.
int32_t RowOf(const ListScreen& screen, int32_t i);

// The colour a row of this entry is drawn in: comment lines 15, other
// entries 11, and 12 for either when the entry is dropped from the list.
uint8_t RowColour(const FileEntry& e);

// An entry whose name, as shown, is wider than the name column's 12, and
// line 2 showing that whole name (the key help's colours; a name wider
// than the line shows as much as fits).
bool NameOverflows(const FileEntry& e);
void DrawWholeName(const ListScreen& screen, const FileEntry& e);
// The mark in column 13 after the start of such a name.
constexpr char kLongNameMark = '\xAF';
// A name as the screen shows it (UTF-8 decoded) in at most `room` columns:
// a longer one as its start and kLongNameMark.
std::string FittedName(std::string_view name, size_t room);

// The marker written in the last column but one of a tagged entry's row
// (79 on 80 columns).
constexpr char kTagMarker = '\xAE';
// The arrow at the right edge of a description that goes on past its
// field, as the field editor shows it.
constexpr char kMoreText = '\x1A';
uint8_t TagColumn(const Console& console);
// The description field: from column 32 to the column before the tag
// marker's, 47 columns wide on 80.
constexpr uint8_t kDescriptionColumn = 32;
// The column of a file's D (dropped from the list) flag.
constexpr uint8_t kDropFlagColumn = 26;
int16_t DescriptionWidth(const Console& console);
// The field's width on the widest screen: how much of a line's description
// the field edits, scrolled sideways on a narrower one.
constexpr int16_t kWidestDescription = pc::kMaxColumns - 1 - kDescriptionColumn;
