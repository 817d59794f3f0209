// The edit loop's command table and its commands: cursor, paging and find, Ctrl-D and Ctrl-G,
// the F-key commands, undo and redo, leaving and a resize.
#include "editor/listscreen/edit_commands.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/beep.h"
#include "console/screen_output.h"
#include "editor/filelist/block_move.h"
#include "editor/filelist/continuation.h"
#include "editor/filelist/duplicate_above.h"
#include "editor/filelist/entry_flags.h"
#include "editor/listscreen/abandon_question.h"
#include "editor/listscreen/alert_line.h"
#include "editor/listscreen/describe_file.h"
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

// Runs `change` on entry i and keeps it in the history as one step when it
// changed the entry; true then.
template <typename Change>
bool ChangeEntry(ListScreen& s, int32_t i, Change change) {
  FileEntry before = s.list.At(i);
  change(s.list.At(i));
  if (!EntryChanged(before, s.list.At(i))) return false;
  s.History.Changed(i, std::move(before));
  return true;
}

// Down wraps to the top row of the same page; the page does not change.
void CursorDown(ListScreen& s, int32_t, Key&) {
  if (++s.CursorRow > PageRows(s.console)) s.CursorRow = 1;
  ClampToList(s);
}

void CursorUp(ListScreen& s, int32_t, Key&) {
  if (--s.CursorRow < 1) s.CursorRow = PageRows(s.console);
  ClampToList(s);
}

void NextPage(ListScreen& s, int32_t, Key&) {
  s.TopIndex += PageRows(s.console);
  if (s.TopIndex < s.list.Count()) {
    DrawListScreen(s);
    s.CursorRow = 1;
  } else {
    s.TopIndex -= PageRows(s.console);
  }
}

void PreviousPage(ListScreen& s, int32_t, Key&) {
  s.TopIndex -= PageRows(s.console);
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
  bool done = false;
  ChangeEntry(s, at, [&](FileEntry& e) {
    done = DuplicateAbove(s.list, at);
    if (done) KeepDescribedFile(e);
  });
  if (done) DrawRow(s, s.CursorRow);
}

// The lines of a file: its own and its continuation lines.
std::vector<FileEntry> LinesOfFile(const AreaList& list, int32_t file) {
  const auto from = list.Entries.begin() + (file - 1);
  return {from, list.Entries.begin() + LastLineWith(list, file)};
}

// Ctrl-G leaves the cursor on the file, also from one of its continuation
// lines; nothing read is a beep, and line 2 says why. The file's lines are
// one step: an archive's description may bring more or fewer of them.
void Describe(ListScreen& s, int32_t at, Key&) {
  const int32_t file = FileOfEntry(s.list, at);
  std::vector<FileEntry> before = LinesOfFile(s.list, file);
  DescribeFromFile(s, at);
  // A new file described so stays in the list.
  if (!(before.front().Description == s.list.At(file).Description) && KeepDescribedFile(s.list.At(file)))
    DrawFile(s, file);
  const std::vector<FileEntry> after = LinesOfFile(s.list, file);
  const bool changed = after.size() != before.size() ||
                       !std::equal(before.begin(), before.end(), after.begin(),
                                   [](const auto& b, const auto& a) { return !EntryChanged(b, a); });
  if (changed) s.History.Replaced(file, std::move(before), static_cast<int32_t>(after.size()));
}

// A read-only file cannot be deleted, moved, stamped or renamed: the
// command that would do it beeps and line 2 says why, before the save.
bool RefusedReadOnly(const ListScreen& s, int32_t file, std::string_view what) {
  const FileEntry& e = s.list.At(file);
  if (!e.ReadOnly) return false;
  Beep();
  PutAlertLine(s.console,
               SpacedAlertText(std::string(e.Name.View()) + " IS READ-ONLY: CANNOT " + std::string(what)));
  return true;
}

void Keep(ListScreen& s, int32_t file, Key&) {
  if (s.list.At(file).Keep && RefusedReadOnly(s, file, "DELETE")) return;
  ChangeEntry(s, file, ToggleKeep);
  DrawFile(s, file);
}

void Move(ListScreen& s, int32_t file, Key&) {
  if (!s.list.At(file).Move && RefusedReadOnly(s, file, "MOVE")) return;
  if (ChangeEntry(s, file, ToggleMove)) DrawFile(s, file);
}

void Stamp(ListScreen& s, int32_t file, Key&) {
  if (!s.list.At(file).Stamp && RefusedReadOnly(s, file, "STAMP")) return;
  ChangeEntry(s, file, ToggleStamp);
  DrawFile(s, file);
}

// Esc at the prompt calls the sort off: the list stays as it was, and so
// does the view.
void Sort(ListScreen& s, int32_t, Key& key) {
  key = SortList(s);
  if (key == key::kEsc) {
    key = key::kNone;
    DrawListScreen(s);
    return;
  }
  s.TopIndex = 0;
  DrawListScreen(s);
  s.CursorRow = 1;
}

void Rename(ListScreen& s, int32_t at, Key& key) {
  if (RefusedReadOnly(s, at, "RENAME")) return;
  key = RenameCurrentEntry(s);
}

// The marker stands on the file's own row.
void Tag(ListScreen& s, int32_t file, Key&) {
  ChangeEntry(s, file, ToggleTag);
  const FileEntry& e = s.list.At(file);
  s.TagCount += e.Tag ? 1 : -1;
  const int32_t row = RowOf(s, file);
  if (row != 0)
    PutText(s.console, TagColumn(s.console), static_cast<uint8_t>(row + 2), 14, 0,
            e.Tag ? std::string_view(&kTagMarker, 1) : " ");
}

// The tagged files go behind the cursor's file; the view returns to the top.
void BlockMove(ListScreen& s, int32_t at, Key&) {
  if (s.TagCount == 0) return;
  std::vector<int32_t> tagged;
  for (int32_t i = 1; i <= s.list.Count(); ++i)
    if (s.list.At(i).Tag) tagged.push_back(i);
  s.History.Reordered(MoveTaggedBehind(s.list, at), std::move(tagged));
  s.TagCount = 0;
  s.TopIndex = 0;
  DrawListScreen(s);
  s.CursorRow = 1;
}

void Comment(ListScreen& s, int32_t at, Key&) {
  if (!s.list.HasRoom()) return;
  InsertCommentLine(s.list, at, s.board.StartStamp);
  s.History.Replaced(at, {}, 1);
  DrawListScreen(s);
}

// The window stays open over the list laid out at each new size.
void Help(ListScreen& s, int32_t, Key&) {
  while (ShowQuickHelp(s.console) == key::kResize) LayOutAgain(s);
}

void Resized(ListScreen& s, int32_t, Key&) { LayOutAgain(s); }

int32_t CountTags(const AreaList& list) {
  return static_cast<int32_t>(
      std::count_if(list.Entries.begin(), list.Entries.end(), [](const FileEntry& e) { return e.Tag; }));
}

// After an undo or redo: the cursor on the first entry it changed back, on
// its page, and the tags counted anew. Nothing to undo or redo, or a rename
// that cannot be undone or redone because its name is taken, is a beep.
void ShowChange(ListScreen& s, int32_t entry) {
  if (entry == 0) {
    Beep();
    return;
  }
  s.TagCount = CountTags(s.list);
  entry = std::min(entry, s.list.Count());  // an entry taken out stood last
  if (entry == 0) {                         // the list is empty again
    s.TopIndex = 0;
    s.CursorRow = 1;
  } else {
    if (RowOf(s, entry) == 0) s.TopIndex = (entry - 1) / PageRows(s.console) * PageRows(s.console);
    s.CursorRow = entry - s.TopIndex;
  }
  DrawListScreen(s);
}

void Undo(ListScreen& s, int32_t, Key&) { ShowChange(s, s.History.Undo(s.list)); }

void Redo(ListScreen& s, int32_t, Key&) { ShowChange(s, s.History.Redo(s.list)); }

// Esc leaves the area. When the visit changed the list it asks first, and
// stays (the key then names nothing) unless the answer is Y; abandoning the
// changes gives the files renamed in the visit their names back.
void Leave(ListScreen& s, int32_t, Key& key) {
  if (!s.History.HasChanges()) return;
  if (AskAbandonChanges(s)) {
    if (!s.History.PutBackRenames(s.list)) BeepTwice();
    return;
  }
  key = key::kNone;
  DrawListScreen(s);
}

// A continuation line has no file of its own to rename, and a comment line
// put there would tear its file's description. Undo and redo come after
// the commands with a nested edit: Ctrl-Z that ends a name or the sort's
// answer undoes the rename or the sort it ended. A resize comes last: a
// nested edit ended by one lays the screen out again itself.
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
    {key::kCtrlG, Describe, false, false},
    {key::kF2, Keep, true, false},
    {key::kF3, Move, true, false},
    {key::kF4, Stamp, true, false},
    {key::kF5, Sort, false, false},
    {key::kF6, Rename, false, true},
    {key::kF7, Tag, true, false},
    {key::kF8, BlockMove, false, false},
    {key::kF9, Comment, false, true},
    {key::kF10, Help, false, false},
    {key::kCtrlZ, Undo, false, false},
    {key::kAltBackspace, Undo, false, false},
    {key::kCtrlY, Redo, false, false},
    {key::kEsc, Leave, false, false},
    {key::kResize, Resized, false, false},
};

}  // namespace

std::span<const EditCommand> EditCommands() { return kCommands; }

bool NamesCommand(Key key) {
  if (key == key::kF1) return true;
  return std::any_of(std::begin(kCommands), std::end(kCommands),
                     [key](const EditCommand& c) { return c.On == key; });
}

void RunCommands(ListScreen& screen, Key& key) {
  for (const EditCommand& c : kCommands) {
    if (key != c.On) continue;
    const int32_t cur = screen.Current();
    const bool continued = IsContinuationLine(screen.list, cur);
    if (continued && c.RefusedOnContinuation) continue;
    c.Run(screen, c.ActsOnFile ? FileOfEntry(screen.list, cur) : cur, key);
  }
}
