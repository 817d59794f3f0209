#include "editor/listscreen/block_move.h"

#include <iterator>
#include <vector>

#include "editor/filelist/continuation.h"
#include "editor/filelist/file_list.h"
#include "editor/listscreen/edit_list.h"
#include "editor/listscreen/list_screen.h"
#include "editor/shell/start_up.h"

void BlockMove() {
  // The anchor is the file at the cursor, with its continuation lines; it
  // never moves itself.
  const int32_t anchor = FileOfEntry(TopIndex + CursorRow);
  EntryAt(anchor).Tag = 0;

  // The order of taking the tagged files above the anchor from the top, then
  // those below it from the end, each put directly after the anchor's lines,
  // made in one pass: after the anchor come the tagged files below it in
  // their order, then those above it from the nearest one up. A file moves
  // with its continuation lines.
  using Lines = std::vector<FileEntry>;
  Lines stay;
  Lines below;
  std::vector<Lines> above;
  size_t afterAnchor = 0;
  for (int32_t i = 1, last = 0; i <= EntryCount(); i = last + 1) {
    last = LastLineWith(i);
    const bool tagged = EntryAt(i).Tag != 0;
    EntryAt(i).Tag = 0;
    Lines* to = !tagged ? &stay : i < anchor ? &above.emplace_back() : &below;
    for (int32_t j = i; j <= last; ++j) to->push_back(std::move(EntryAt(j)));
    if (i == anchor) afterAnchor = stay.size();
  }
  for (auto it = above.rbegin(); it != above.rend(); ++it)
    below.insert(below.end(), std::make_move_iterator(it->begin()), std::make_move_iterator(it->end()));
  stay.insert(stay.begin() + static_cast<std::ptrdiff_t>(afterAnchor), std::make_move_iterator(below.begin()),
              std::make_move_iterator(below.end()));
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
