// The area chooser: picking an area to visit, and the move target of a
// commit.
#include <string_view>
#include <vector>

#include "console/beep.h"
#include "console/pick_list.h"
#include "console/screen_output.h"
#include "console/window_kit.h"
#include "editor/filelist/commit_ui.h"
#include "editor/filelist/join_path.h"
#include "editor/listscreen/alert_line.h"
#include "editor/shell/area_catalogue.h"
#include "editor/shell/start_up.h"
#include "platform/exit/program_exit.h"

namespace {

constexpr const char* kChooserPrompt =
    "  Use the cursor keys to choose the file area you wish to edit  Escape to Quit  ";

}  // namespace

PickOptions PrepareChooser(const Console& console, const Board& board, bool escAllowed) {
  PaintBackground(console, board);
  const Settings& s = board.ZubSettings;
  PickOptions o = DefaultPickOptions(console);
  o.Rows = static_cast<uint8_t>(console.ScreenLineCount - 6);
  o.FrameY = 4;
  o.LeftMark = ' ';
  o.RightMark = ' ';
  o.ToggleAllowed = false;
  o.FrameStyle = 2;
  o.FrameFg = s.BorderFg;
  o.FrameBg = s.BorderBg;
  o.ItemFg = s.WindowFg;
  o.ItemBg = s.WindowBg;
  o.HighFg = s.HighlightFg;
  o.HighBg = s.HighlightBg;
  o.EscAllowed = escAllowed;
  o.BoardItems = true;  // area names, file names and descriptions
  HideCursor();
  return o;
}

namespace {

void PutPrompt(const Console& console, const Board& board, std::string_view text) {
  PutLine(console, 2, board.ZubSettings.SecondLineFg, board.ZubSettings.SecondLineBg, text);
}

// A resize draws the background and line 2 again (`redraw`) and picks on
// from the area highlighted, in as many rows as the screen now has.
template <typename Redraw>
PickResult PickAnArea(Console& console, const Board& board, PickOptions options, Redraw redraw) {
  std::vector<std::string_view> names;
  for (int s = 1; s <= board.AreaTable.Count; ++s) names.push_back(board.AreaTable.Slot[s].Name.View());
  for (;;) {
    const PickResult picked = PickList(console, options, names);
    if (picked.LastKey != key::kResize) return picked;
    PaintBackground(console, board);
    options.Rows = static_cast<uint8_t>(console.ScreenLineCount - 6);
    options.StartItem = picked.Chosen;
    redraw();
  }
}

bool TakesFile(const Board& board, int s, std::string_view name, std::string_view sourcePath) {
  return JoinPath(board.AreaTable.Slot[s].FileDir, name).View() != sourcePath;
}

}  // namespace

int ChooseArea(Console& console, const Board& board, Text<80>& notice, int start) {
  return ChooseAreaOrFind(console, board, notice, start, false).Slot;
}

AreaPick ChooseAreaOrFind(Console& console, const Board& board, Text<80>& notice, int start, bool findKeys) {
  PickOptions options = PrepareChooser(console, board, true);
  options.StartItem = start;
  if (findKeys) {
    options.EndKeys.Add(key::kCtrlF);
    options.EndKeys.Add(key::kCtrlL);
  }
  // A notice of the last visit stands in for the prompt until the next key.
  bool noticeShown = !notice.Empty();
  auto hook = [&console, &board, &noticeShown](Key& key, int /*index*/) {
    if (key == key::kEsc) {
      ExitScreen(console, board);
      EndProgram(0);
    }
    if (noticeShown) {
      PutPrompt(console, board, kChooserPrompt);
      noticeShown = false;
    }
  };
  options.Hook = hook;
  if (notice.Empty()) {
    PutPrompt(console, board, kChooserPrompt);
  } else {
    PutAlertLine(console, notice);
    BeepTwice();
    notice = "";
  }
  // The right mouse button also ends the pick: it opens the area as Enter.
  const PickResult r =
      PickAnArea(console, board, options, [&] { PutPrompt(console, board, kChooserPrompt); });
  return {r.Chosen, r.LastKey};
}

int16_t ChooseMoveTarget(Console& console, const Board& board, std::string_view name,
                         std::string_view sourcePath) {
  bool anyTakes = false;
  for (int s = 1; s <= board.AreaTable.Count && !anyTakes; ++s)
    anyTakes = TakesFile(board, s, name, sourcePath);
  if (!anyTakes) return 0;

  // Esc calls the save off; the right button, which picks in the area
  // chooser, does nothing here.
  PickOptions options = PrepareChooser(console, board, true);
  bool calledOff = false;
  auto hook = [&calledOff](Key& key, int /*index*/) {
    if (key == key::kRightButton) key = key::kNone;
    if (key == key::kEsc) calledOff = true;
  };
  options.Hook = hook;
  Text<80> prompt{"  Select an area to move "};
  prompt.Append(name);
  prompt.Append(" to:");
  prompt.Append(Repeat<80>(' ', 80));
  PutPrompt(console, board, prompt);
  // Picking the area the file is in only shows the list again.
  int chosen = 0;
  do {
    chosen = PickAnArea(console, board, options, [&] { PutPrompt(console, board, prompt); }).Chosen;
    if (calledOff) return CommitUi::kCallOff;
  } while (!TakesFile(board, chosen, name, sourcePath));
  return static_cast<int16_t>(chosen);
}
