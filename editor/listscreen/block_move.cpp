#include "editor/listscreen/block_move.h"

#include <iterator>
#include <vector>

#include "editor/filelist/file_list.h"
#include "editor/listscreen/edit_list.h"
#include "editor/listscreen/list_screen.h"
#include "editor/shell/start_up.h"

void BlockMove() {
  const int32_t anchor = TopIndex + CursorRow;

  // The anchor itself never moves.
  EntryAt(anchor).Tag = 0;

  // The order of taking the tagged entries above the anchor from the top,
  // then those below it from the end, each put directly after the anchor,
  // made in one pass: after the anchor come the tagged entries below it in
  // their order, then those above it from the nearest one up.
  std::vector<FileEntry> stay;
  std::vector<FileEntry> below;
  std::vector<FileEntry> above;
  size_t anchorAt = 0;
  for (int32_t i = 1; i <= EntryCount(); ++i) {
    FileEntry& e = EntryAt(i);
    if (e.Tag == 0) {
      if (i == anchor) anchorAt = stay.size();
      stay.push_back(std::move(e));
    } else {
      e.Tag = 0;
      (i < anchor ? above : below).push_back(std::move(e));
    }
  }
  const auto after = stay.begin() + static_cast<std::ptrdiff_t>(anchorAt + 1);
  const auto next =
      stay.insert(after, std::make_move_iterator(below.begin()), std::make_move_iterator(below.end()));
  stay.insert(next + static_cast<std::ptrdiff_t>(below.size()), std::make_move_iterator(above.rbegin()),
              std::make_move_iterator(above.rend()));
  FileList.Entries = std::move(stay);

  TagCount = 0;
  TopIndex = 0;
  DrawListScreen();
  CursorRow = 1;
}

void InsertCommentLine() {
  const int32_t c = TopIndex + CursorRow;

  // The new line keeps the date of the entry it pushes down; the first
  // entry of an empty list has none to take and gets the start date.
  WorkEntry = FileEntry{};
  WorkEntry.Date = EntryCount() == 0 ? StartStamp : EntryAt(c).Date;
  WorkEntry.Name = "-";
  WorkEntry.Description = "";
  WorkEntry.Keep = 1;
  WorkEntry.Move = 0;
  WorkEntry.Tag = 0;
  WorkEntry.Missing = 1;
  WorkEntry.Stamp = 0;
  InsertEntry(c, WorkEntry);

  const int32_t row = CursorRow;
  DrawListScreen();
  CursorRow = row;
}
