#include "editor/listscreen/block_move.h"

#include "editor/filelist/file_list.h"
#include "editor/listscreen/edit_list.h"
#include "editor/listscreen/list_screen.h"
#include "editor/shell/start_up.h"

namespace {

// The first tagged entry of 1..last; 0 when there is none.
int16_t TaggedFromTop(int16_t last) {
  for (int16_t i = 1; i <= last; ++i) {
    LoadEntry(i);
    if (WorkEntry.Tag != 0) return i;
  }
  return 0;
}

// The tagged entry nearest the end of the list, down to first; 0: none.
int16_t TaggedFromEnd(int16_t first) {
  for (int16_t i = FileList.Count; i >= first; --i) {
    LoadEntry(i);
    if (WorkEntry.Tag != 0) return i;
  }
  return 0;
}

void Take(int16_t p) {
  LoadSecond(p);
  SecondEntry.Tag = 0;
}

}  // namespace

void BlockMove() {
  int16_t t = static_cast<int16_t>(TopIndex + CursorRow);

  // The anchor itself never moves.
  LoadEntry(t);
  if (WorkEntry.Tag != 0) {
    WorkEntry.Tag = 0;
    StoreEntry(t);
    --TagCount;
  }

  // Each step puts one entry directly after the anchor, in front of those
  // moved before it: first the tagged entries above it from the top, then
  // those below it from the end of the list.
  for (int16_t n = TagCount; n > 0; --n) {
    int16_t p = TaggedFromTop(static_cast<int16_t>(t - 1));
    if (p > 0) {
      Take(p);
      for (int16_t i = static_cast<int16_t>(p + 1); i <= t; ++i) {
        LoadEntry(i);
        StoreEntry(static_cast<int16_t>(i - 1));
      }
      --t;
      StoreSecond(static_cast<int16_t>(t + 1));
      continue;
    }
    p = TaggedFromEnd(static_cast<int16_t>(t + 1));
    if (p == 0) break;  // no tags left, whatever the count said
    Take(p);
    for (int16_t i = static_cast<int16_t>(p - 1); i > t; --i) {
      LoadEntry(i);
      StoreEntry(static_cast<int16_t>(i + 1));
    }
    StoreSecond(static_cast<int16_t>(t + 1));
  }

  TagCount = 0;
  TopIndex = 0;
  DrawListScreen();
  CursorRow = 1;
}

void InsertCommentLine() {
  const bool wasEmpty = FileList.Count == 0;
  ++FileList.Count;
  const auto c = static_cast<int16_t>(TopIndex + CursorRow);
  for (int16_t i = FileList.Count; i > c; --i) {
    LoadEntry(static_cast<int16_t>(i - 1));
    StoreEntry(i);
  }

  // The new line keeps the date of the entry it pushed down; the first
  // entry of an empty list has none to take and gets the start date.
  if (wasEmpty) {
    WorkEntry = FileEntry{};
    WorkEntry.Date = StartStamp;
  } else {
    LoadEntry(static_cast<int16_t>(c + 1));
  }
  WorkEntry.Name = "-";
  WorkEntry.Description = "";
  WorkEntry.Keep = 1;
  WorkEntry.Move = 0;
  WorkEntry.Tag = 0;
  WorkEntry.Missing = 1;
  WorkEntry.Stamp = 0;
  StoreEntry(c);

  const int16_t row = CursorRow;
  DrawListScreen();
  CursorRow = row;
}
