#include <string_view>
#include <utility>
#include <vector>

#include "console/pick_list.h"
#include "console/screen_output.h"
#include "console/window_kit.h"
#include "editor/filelist/commit.h"
#include "editor/filelist/file_list.h"
#include "editor/filelist/list_line.h"
#include "editor/shell/area_catalogue.h"
#include "editor/shell/start_up.h"
#include "platform/dos/program_exit.h"

namespace {

constexpr const char* kChooserPrompt =
    "  Use the cursor keys to choose the file area you wish to edit  Escape to Quit  ";

void EndOnEsc(Key& key, int /*index*/) {
  if (key == key::kEsc) {
    ExitScreen();
    EndProgram(0);
  }
}

// The background, the pick list's options and a hidden cursor, the same for
// both choosers; they differ in Esc and the hook.
PickOptions PrepareChooser(bool escAllowed, PickHook hook) {
  PaintBackground();
  PickOptions o = DefaultPickOptions();
  o.Rows = static_cast<uint8_t>(ScreenLineCount - 6);
  o.FrameY = 4;
  o.LeftMark = ' ';
  o.RightMark = ' ';
  o.ToggleAllowed = false;
  o.FrameStyle = 2;
  o.FrameFg = ZubSettings.BorderFg;
  o.FrameBg = ZubSettings.BorderBg;
  o.ItemFg = ZubSettings.WindowFg;
  o.ItemBg = ZubSettings.WindowBg;
  o.HighFg = ZubSettings.HighlightFg;
  o.HighBg = ZubSettings.HighlightBg;
  o.EscAllowed = escAllowed;
  o.Hook = std::move(hook);
  HideCursor();
  return o;
}

void PutPrompt(std::string_view text) {
  PutText(1, 2, ZubSettings.SecondLineFg, ZubSettings.SecondLineBg, text);
}

// The slot of the area picked.
int PickAnArea(const PickOptions& options) {
  std::vector<std::string_view> names;
  for (int s = 1; s <= AreaTable.Count; ++s) names.push_back(AreaTable.Slot[s].Name.View());
  return PickList(options, names).Chosen;
}

bool TakesFile(int s, std::string_view name, std::string_view sourcePath) {
  return JoinPath(AreaTable.Slot[s].FileDir, name).View() != sourcePath;
}

}  // namespace

void ChooseArea() {
  const PickOptions options = PrepareChooser(true, EndOnEsc);
  // A notice of the last visit stands in for the prompt until the next pick.
  if (ChooserNotice.Empty()) {
    PutPrompt(kChooserPrompt);
  } else {
    PutText(1, 2, 15, 4, ChooserNotice);
    BeepTwice();
    ChooserNotice = "";
  }
  const int chosen = PickAnArea(options);
  // The right mouse button also ends the pick: it opens the area as Enter.
  CurrentFileDir = AreaTable.Slot[chosen].FileDir;
  CurrentListDir = AreaTable.Slot[chosen].ListDir;
}

int16_t ChooseMoveTarget(std::string_view name, std::string_view sourcePath) {
  bool anyTakes = false;
  for (int s = 1; s <= AreaTable.Count && !anyTakes; ++s) anyTakes = TakesFile(s, name, sourcePath);
  if (!anyTakes) return 0;

  const PickOptions options = PrepareChooser(false, nullptr);
  Text<80> prompt{"  Select an area to move "};
  prompt.Append(name);
  prompt.Append(" to:");
  prompt.Append(Repeat<80>(' ', 80));
  PutPrompt(prompt);
  // Picking the area the file is in only shows the list again.
  int chosen = 0;
  do chosen = PickAnArea(options);
  while (!TakesFile(chosen, name, sourcePath));
  return static_cast<int16_t>(chosen);
}
