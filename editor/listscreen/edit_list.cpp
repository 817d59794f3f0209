#include "editor/listscreen/edit_list.h"

#include "console/keyboard.h"
#include "console/screen_output.h"
#include "console/window_kit.h"
#include "editor/filelist/continuation.h"
#include "editor/filelist/file_list.h"
#include "editor/filelist/list_line.h"
#include "editor/listscreen/block_move.h"
#include "editor/listscreen/duplicate_above.h"
#include "editor/listscreen/field_editor.h"
#include "editor/listscreen/help_window.h"
#include "editor/listscreen/list_screen.h"
#include "editor/listscreen/own_description.h"
#include "editor/listscreen/rename_entry.h"
#include "editor/listscreen/sort_list.h"

int32_t TagCount = 0;

namespace {

constexpr uint8_t kDescriptionColumn = 32;

int32_t Current() { return TopIndex + CursorRow; }

// Keeps the cursor on the list when the page is only partly filled.
void ClampToList() {
  if (TopIndex + CursorRow > EntryCount()) CursorRow = EntryCount() - TopIndex;
}

// Down wraps to the top row of the same page; the page does not change.
void CursorDown() {
  if (++CursorRow > PageRows()) CursorRow = 1;
  ClampToList();
}

void CursorUp() {
  if (--CursorRow < 1) CursorRow = PageRows();
  ClampToList();
}

void NextPage() {
  TopIndex += PageRows();
  if (TopIndex < EntryCount()) {
    DrawListScreen();
    CursorRow = 1;
  } else {
    TopIndex -= PageRows();
  }
}

void PreviousPage() {
  TopIndex -= PageRows();
  if (TopIndex < 0) {
    TopIndex = 0;
    CursorRow = 1;
  } else {
    DrawListScreen();
    CursorRow = 1;
  }
}

// The file at the cursor: the commands of a continuation line act on it.
int32_t CurrentFile() { return FileOfEntry(Current()); }

// The row of entry i on this page, or 0 when it is on another page.
int32_t RowOf(int32_t i) { return i > TopIndex && i <= TopIndex + PageRows() ? i - TopIndex : 0; }

// Stores the working entry as the file's and draws the file's rows on this
// page: its own and its continuation lines, which show in its colours.
void StoreFile(int32_t file) {
  StoreEntry(file);
  for (int32_t i = file, last = LastLineWith(file); i <= last; ++i) {
    if (RowOf(i) == 0) continue;
    LoadEntry(i);
    DrawRow(RowOf(i));
  }
}

// Ctrl-G acts on the file of the row, also from one of its continuation
// lines, and leaves the cursor on it.
void DescribeFromFile() {
  const int32_t file = OwnDescription(Current());
  if (file <= TopIndex) {
    TopIndex = file - 1;
    CursorRow = 1;
  } else {
    CursorRow = file - TopIndex;
  }
  DrawListScreen();
}

void ToggleKeep() {
  const int32_t file = CurrentFile();
  LoadEntry(file);
  WorkEntry.Keep = WorkEntry.Keep != 0 ? 0 : 1;
  if (WorkEntry.Keep != 0) WorkEntry.Move = 0;
  StoreFile(file);
}

// A file moved to another area leaves this list; FILES.BBS itself and
// entries without a file never move.
void ToggleMove() {
  const int32_t file = CurrentFile();
  LoadEntry(file);
  if (WorkEntry.Name == "FILES.BBS" || WorkEntry.Missing != 0) return;
  WorkEntry.Move = WorkEntry.Move != 0 ? 0 : 1;
  if (WorkEntry.Move != 0) WorkEntry.Keep = 0;
  StoreFile(file);
}

void ToggleStamp() {
  const int32_t file = CurrentFile();
  LoadEntry(file);
  WorkEntry.Stamp = WorkEntry.Stamp != 0 ? 0 : 1;
  StoreFile(file);
}

void Sort(Key& key) {
  SortList(key);
  TopIndex = 0;
  DrawListScreen();
  CursorRow = 1;
}

// The marker stands on the file's own row.
void ToggleTag() {
  const int32_t file = CurrentFile();
  LoadEntry(file);
  WorkEntry.Tag = WorkEntry.Tag != 0 ? 0 : 1;
  StoreEntry(file);
  const auto line = static_cast<uint8_t>(RowOf(file) + 2);
  if (WorkEntry.Tag != 0) {
    ++TagCount;
    if (RowOf(file) != 0) PutText(79, line, 14, 0, std::string_view(&kTagMarker, 1));
  } else {
    if (RowOf(file) != 0) PutText(79, line, 14, 0, " ");
    --TagCount;
  }
}

// One turn's commands, tested in this order; a nested edit (sort prompt,
// name) replaces the key, and only the later tests see the new one.
void RunCommands(Key& key) {
  if (key == key::kDown || key == key::kEnter) CursorDown();
  if (key == key::kUp) CursorUp();
  if (key == key::kPgDn) NextPage();
  if (key == key::kPgUp) PreviousPage();
  if (key == key::kCtrlD) DuplicateAbove();
  if (key == key::kCtrlG) DescribeFromFile();
  if (key == key::kF2) ToggleKeep();
  if (key == key::kF3) ToggleMove();
  if (key == key::kF4) ToggleStamp();
  if (key == key::kF5) Sort(key);
  // A continuation line has no file of its own to rename, and a comment
  // line put there would tear its file's description.
  const bool continued = IsContinuationLine(Current());
  if (key == key::kF6 && !continued) RenameCurrentEntry(key);
  if (key == key::kF7) ToggleTag();
  if (key == key::kF8 && TagCount > 0) BlockMove();
  if (key == key::kF9 && EntryCount() < kMaxEntries && !continued) InsertCommentLine();
  if (key == key::kF10) ShowQuickHelp();
}

// A continuation line's text is edited where it stands, in its file's
// colours; its line changes only when the text does.
void EditContinuation(Key& key) {
  const ShownLineText shown = ShownText(WorkEntry.Line);
  Text<80> text = shown.Shown;
  PlaceCursor(static_cast<uint8_t>(shown.Column), static_cast<uint8_t>(CursorRow + 2));
  key = FieldEditor(text, static_cast<int16_t>(81 - shown.Column), RowColour(EntryAt(CurrentFile())));
  if (WithShownText(WorkEntry.Line, text) != WithShownText(WorkEntry.Line, shown.Shown))
    TakeLine(WorkEntry, WithShownText(WorkEntry.Line, text));
}

// Editing the description of the current entry; its key comes back.
void EditCurrent(Key& key) {
  LoadEntry(Current());
  if (IsContinuationLine(Current())) {
    EditContinuation(key);
  } else {
    key = FieldEditor(WorkEntry.Description, 47, RowColour(WorkEntry));
  }
  StoreEntry(Current());
}

// An empty list: an empty field that belongs to no entry; only F9, which
// makes the first entry, and the keys that end the loop do anything.
void EditEmptyList(Key& key) {
  Text<47> nothing;
  key = FieldEditor(nothing, 47, 11);
  if (key == key::kF9) InsertCommentLine();
}

}  // namespace

Key EditList() {
  TopIndex = 0;
  DrawListScreen();
  CursorRow = 1;
  TagCount = 0;

  Key key;
  while (key != key::kEsc && key != key::kF1) {
    PlaceCursor(kDescriptionColumn, static_cast<uint8_t>(CursorRow + 2));
    if (EntryCount() == 0) {
      EditEmptyList(key);
      continue;
    }
    EditCurrent(key);
    RunCommands(key);
  }
  return key;
}
