#include "editor/listscreen/edit_commands.h"

#include "console/beep.h"
#include "console/screen_output.h"
#include "editor/filelist/block_move.h"
#include "editor/filelist/continuation.h"
#include "editor/filelist/duplicate_above.h"
#include "editor/filelist/entry_flags.h"
#include "editor/filelist/own_description.h"
#include "editor/listscreen/find_text.h"
#include "editor/listscreen/help_window.h"
#include "editor/listscreen/list_position.h"
#include "editor/listscreen/rename_entry.h"
#include "editor/listscreen/sort_list.h"

namespace {

// Keeps the cursor on the list when the page is only partly filled.
void ClampToList(ListScreen& s) {
  if (s.Current() > s.list.Count()) s.CursorRow = s.list.Count() - s.TopIndex;
}

// Down wraps to the top row of the same page; the page does not change.
void CursorDown(ListScreen& s, int32_t, Key&) {
  if (++s.CursorRow > PageRows()) s.CursorRow = 1;
  ClampToList(s);
}

void CursorUp(ListScreen& s, int32_t, Key&) {
  if (--s.CursorRow < 1) s.CursorRow = PageRows();
  ClampToList(s);
}

void NextPage(ListScreen& s, int32_t, Key&) {
  s.TopIndex += PageRows();
  if (s.TopIndex < s.list.Count()) {
    DrawListScreen(s);
    s.CursorRow = 1;
  } else {
    s.TopIndex -= PageRows();
  }
}

void PreviousPage(ListScreen& s, int32_t, Key&) {
  s.TopIndex -= PageRows();
  if (s.TopIndex < 0) {
    s.TopIndex = 0;
  } else {
    DrawListScreen(s);
  }
  s.CursorRow = 1;
}

void Find(ListScreen& s, int32_t, Key&) { FindText(s); }

void FindAgain(ListScreen& s, int32_t, Key&) { FindNext(s); }

void FirstEntry(ListScreen& s, int32_t, Key&) { GoToEntry(s, 1); }

void LastEntry(ListScreen& s, int32_t, Key&) { GoToEntry(s, s.list.Count()); }

// Draws the file's rows on this page: its own and its continuation lines,
// which show in its colours.
void DrawFile(const ListScreen& s, int32_t file) {
  for (int32_t i = file, last = LastLineWith(s.list, file); i <= last; ++i)
    if (RowOf(s, i) != 0) DrawRow(s, RowOf(s, i));
}

void Duplicate(ListScreen& s, int32_t at, Key&) {
  if (DuplicateAbove(s.list, at)) DrawRow(s, s.CursorRow);
}

// Ctrl-G leaves the cursor on the file, also from one of its continuation
// lines; nothing read is a beep.
void DescribeFromFile(ListScreen& s, int32_t at, Key&) {
  const OwnDescriptionResult r = OwnDescription(s.list, at, s.board.StartStamp);
  if (!r.Described) Beep();
  if (r.File <= s.TopIndex) {
    s.TopIndex = r.File - 1;
    s.CursorRow = 1;
  } else {
    s.CursorRow = r.File - s.TopIndex;
  }
  DrawListScreen(s);
}

void Keep(ListScreen& s, int32_t file, Key&) {
  ToggleKeep(s.list.At(file));
  DrawFile(s, file);
}

void Move(ListScreen& s, int32_t file, Key&) {
  if (ToggleMove(s.list.At(file))) DrawFile(s, file);
}

void Stamp(ListScreen& s, int32_t file, Key&) {
  ToggleStamp(s.list.At(file));
  DrawFile(s, file);
}

void Sort(ListScreen& s, int32_t, Key& key) {
  key = SortList(s);
  s.TopIndex = 0;
  DrawListScreen(s);
  s.CursorRow = 1;
}

void Rename(ListScreen& s, int32_t, Key& key) { key = RenameCurrentEntry(s); }

// The marker stands on the file's own row.
void Tag(ListScreen& s, int32_t file, Key&) {
  FileEntry& e = s.list.At(file);
  ToggleTag(e);
  s.TagCount += e.Tag ? 1 : -1;
  const int32_t row = RowOf(s, file);
  if (row != 0)
    PutText(79, static_cast<uint8_t>(row + 2), 14, 0, e.Tag ? std::string_view(&kTagMarker, 1) : " ");
}

// The tagged files go behind the cursor's file; the view returns to the top.
void BlockMove(ListScreen& s, int32_t at, Key&) {
  if (s.TagCount == 0) return;
  MoveTaggedBehind(s.list, at);
  s.TagCount = 0;
  s.TopIndex = 0;
  DrawListScreen(s);
  s.CursorRow = 1;
}

void Comment(ListScreen& s, int32_t at, Key&) {
  if (!s.list.HasRoom()) return;
  InsertCommentLine(s.list, at, s.board.StartStamp);
  DrawListScreen(s);
}

void Help(ListScreen&, int32_t, Key&) { ShowQuickHelp(); }

// A continuation line has no file of its own to rename, and a comment line
// put there would tear its file's description.
constexpr EditCommand kCommands[] = {
    {key::kDown, CursorDown, false, false},
    {key::kEnter, CursorDown, false, false},
    {key::kUp, CursorUp, false, false},
    {key::kPgDn, NextPage, false, false},
    {key::kPgUp, PreviousPage, false, false},
    {key::kCtrlF, Find, false, false},
    {key::kCtrlL, FindAgain, false, false},
    {key::kCtrlHome, FirstEntry, false, false},
    {key::kCtrlPgUp, FirstEntry, false, false},
    {key::kCtrlEnd, LastEntry, false, false},
    {key::kCtrlPgDn, LastEntry, false, false},
    {key::kCtrlD, Duplicate, false, false},
    {key::kCtrlG, DescribeFromFile, false, false},
    {key::kF2, Keep, true, false},
    {key::kF3, Move, true, false},
    {key::kF4, Stamp, true, false},
    {key::kF5, Sort, false, false},
    {key::kF6, Rename, false, true},
    {key::kF7, Tag, true, false},
    {key::kF8, BlockMove, false, false},
    {key::kF9, Comment, false, true},
    {key::kF10, Help, false, false},
};

}  // namespace

std::span<const EditCommand> EditCommands() { return kCommands; }

void RunCommands(ListScreen& screen, Key& key) {
  for (const EditCommand& c : kCommands) {
    if (key != c.On) continue;
    const int32_t cur = screen.Current();
    const bool continued = IsContinuationLine(screen.list, cur);
    if (continued && c.RefusedOnContinuation) continue;
    c.Run(screen, c.ActsOnFile ? FileOfEntry(screen.list, cur) : cur, key);
  }
}
