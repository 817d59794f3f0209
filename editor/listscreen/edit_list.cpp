// The edit loop over the open area's list: editing the current description or continuation
// line, an empty list, and the notice of passed-over lines.
#include "editor/listscreen/edit_list.h"

#include <algorithm>
#include <string>

#include "console/screen_output.h"
#include "console/window_kit.h"
#include "editor/filelist/block_move.h"
#include "editor/filelist/continuation.h"
#include "editor/filelist/entry_flags.h"
#include "editor/filelist/list_line.h"
#include "editor/listscreen/alert_line.h"
#include "editor/listscreen/edit_commands.h"
#include "editor/listscreen/field_editor.h"
#include "editor/listscreen/find_text.h"
#include "editor/listscreen/list_position.h"
#include "platform/dos/dos.h"

namespace {

// A continuation line's text is edited where it stands, in its file's
// colours; its line changes only when the text does. The field reaches as
// far as the widest screen shows a line and scrolls sideways on a narrower
// one, as a description's does; what lies past that reach stays as it was.
Key EditContinuation(ListScreen& s, FileEntry& e) {
  const int columns = s.console.ScreenColumns;
  const ShownLineText shown = ShownText(e.Line, pc::kMaxColumns);
  // Text that starts past the screen's edge is edited from its last column.
  const int column = std::min(shown.Column, columns);
  Text<255> text = shown.Shown;
  PlaceCursor(static_cast<uint8_t>(column), static_cast<uint8_t>(s.CursorRow + 2));
  const Key key = FieldEditor(s.console, text, static_cast<int16_t>(pc::kMaxColumns + 1 - shown.Column),
                              RowColour(s.list.At(FileOfEntry(s.list, s.Current()))), NamesCommand,
                              FieldUse::Text, static_cast<int16_t>(columns + 1 - column));
  const std::string edited = WithShownText(e.Line, text, pc::kMaxColumns);
  if (edited != WithShownText(e.Line, shown.Shown, pc::kMaxColumns)) TakeLine(s.list, e, edited);
  return key;
}

// A file's description is edited in its field, which reaches the right
// edge and scrolls sideways: also what its line holds past the
// description's 47 columns, as far as the field reaches on the widest
// screen. An entry zub made has no line to hold more than 47. What lies
// past that reach stays as it was. The entry takes the text only when it
// changed, so that an entry left alone stays as it was read. A new file
// described so stays in the list: its row shows it at once. The field's
// places are characters of the board's code page (in UTF-8 more bytes); an
// entry zub made holds its description's 47 bytes.
Key EditDescription(ListScreen& s, FileEntry& e) {
  const charset::CodePage& page = s.board.TextPage;
  const std::string wide = WideDescription(e);
  const auto reach = static_cast<size_t>(e.FromLine ? kWidestDescription : 47);
  const size_t split = page.BytesOf(wide, reach);
  const std::string_view beyond = std::string_view(wide).substr(split);
  Text<255> text = std::string_view(wide).substr(0, split);
  // A new file about to be dropped shows its D gone as soon as its text
  // changes: typing a description keeps it.
  FieldChanged showKept;
  if (IsNewFile(e) && !e.Keep && !e.Move) {
    const auto line = static_cast<uint8_t>(s.CursorRow + 2);
    const int16_t colour = RowColour(e);
    showKept = [&s, line, colour](bool changed) {
      PutText(s.console, kDropFlagColumn, line, static_cast<uint8_t>(colour), 0, changed ? " " : "D");
    };
  }
  const Key key = FieldEditor(s.console, text, static_cast<int16_t>(reach), RowColour(e), NamesCommand,
                              FieldUse::Text, DescriptionWidth(s.console), showKept, e.FromLine ? 255 : 47);
  std::string edited(text.View());
  if (!beyond.empty()) edited.append(reach - std::min(reach, page.Characters(edited)), ' ');
  edited.append(beyond);
  if (edited != wide) {
    TakeWideDescription(s.list, e, edited);
    if (KeepDescribedFile(e)) DrawRow(s, s.CursorRow);
  }
  return key;
}

// Editing the description of the current entry; its key comes back. What
// the edit changed is a step of the history, one with the other edits of
// the cursor's stay on the row.
Key EditCurrent(ListScreen& s) {
  const int32_t cur = s.Current();
  FileEntry& e = s.list.At(cur);
  const FileEntry before = e;
  const Key key = IsContinuationLine(s.list, cur) ? EditContinuation(s, e) : EditDescription(s, e);
  if (EntryChanged(before, s.list.At(cur))) s.History.Edited(cur, before);
  return key;
}

// An empty list: an empty field that belongs to no entry; only F9, which
// makes the first entry, Ctrl-Y, which makes it again after an undo, and
// the keys that end the loop do anything.
Key EditEmptyList(ListScreen& s) {
  Text<255> nothing;
  const Key key = FieldEditor(s.console, nothing, DescriptionWidth(s.console), 11, NamesCommand);
  if (key == key::kF9) {
    InsertCommentLine(s.list, 1, s.board.StartStamp);
    s.History.Replaced(1, {}, 1);
    DrawListScreen(s);
  } else if (key == key::kCtrlY && s.History.Redo(s.list) != 0) {
    DrawListScreen(s);
  }
  return key;
}

// "N files passed over: no DOS names", centred on the 80 columns.
Text<80> PassedOverText(size_t count) {
  const bool longNames = dos::CurrentNameRule() == dos::NameRule::Long;
  std::string text = std::to_string(count) + (count == 1 ? " file" : " files") + " passed over: " +
                     (longNames ? "names a list cannot hold" : "no DOS names (zub.conf long-names)");
  return CentredText(text);
}

// The edit loop from where the screen stands.
Key EditFrom(ListScreen& screen, bool firstScreen, const Text<80>& notice);

}  // namespace

Key EditList(ListScreen& screen) { return EditList(screen, 1); }

Key EditList(ListScreen& screen, int32_t start) {
  screen.TopIndex = 0;
  screen.CursorRow = 1;
  screen.TagCount = 0;
  screen.History.Clear();
  if (start > 1 && start <= screen.list.Count()) {
    const int32_t rows = PageRows(screen.console);
    screen.TopIndex = (start - 1) / rows * rows;
    screen.CursorRow = start - screen.TopIndex;
  }
  return EditFrom(screen, true, {});
}

Key GoOnEditing(ListScreen& screen) { return EditFrom(screen, false, {}); }

Key GoOnEditing(ListScreen& screen, const Text<80>& notice) { return EditFrom(screen, false, notice); }

namespace {

Key EditFrom(ListScreen& screen, bool firstScreen, const Text<80>& notice) {
  DrawListScreen(screen);
  screen.WholeNameShown = false;
  // Line 2 says, once a visit, how many files the load passed over.
  bool alert = false;
  if (screen.list.TooLong) {
    PutAlertLine(screen.console, SpacedAlertText("LIST TOO LONG - SHOWN IN PART, NOT SAVED"));
    alert = true;
  } else if (firstScreen && !screen.list.Ignored.empty()) {
    PutAlertLine(screen.console, PassedOverText(screen.list.Ignored.size()));
    alert = true;
  }
  if (!notice.Empty()) {
    PutAlertLine(screen.console, notice);
    alert = true;
  }
  Key key;
  while (key != key::kEsc && key != key::kF1) {
    DrawPosition(screen);
    if (screen.list.Count() > 0 && !alert) {
      const FileEntry& e = screen.list.At(screen.Current());
      if (NameOverflows(e)) {
        DrawWholeName(screen, e);
        screen.WholeNameShown = true;
      } else if (screen.WholeNameShown) {
        DrawKeyHelp(screen);
        screen.WholeNameShown = false;
      }
    }
    alert = false;
    PlaceCursor(kDescriptionColumn, static_cast<uint8_t>(screen.CursorRow + 2));
    if (screen.list.Count() == 0) {
      key = EditEmptyList(screen);
      continue;
    }
    const int32_t stay = screen.Current();
    key = EditCurrent(screen);
    EndFindNotice(screen);
    RunCommands(screen, key);
    if (screen.Current() != stay) screen.History.EndStay();
  }
  return key;
}

}  // namespace
