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
constexpr int kItemWidth = 40;

// The area names as the pick list takes them: one fixed-width text each.
Text<kItemWidth> AreaNames[kMaxAreas];

void EndOnEsc(uint8_t& key, int /*index*/) {
  if (key == 27) {
    ExitScreen();
    EndProgram(0);
  }
}

// The background, the pick list's options and a hidden cursor, the same for
// both choosers; they differ in Esc and the hook.
void PrepareChooser(bool escAllowed, PickHook hook) {
  PaintBackground();
  PickListOptions.Rows = static_cast<uint8_t>(ScreenLineCount - 6);
  PickListOptions.FrameY = 4;
  PickListOptions.LeftMark = ' ';
  PickListOptions.RightMark = ' ';
  PickListOptions.ToggleAllowed = false;
  PickListOptions.FrameStyle = 2;
  PickListOptions.FrameFg = ZubSettings.BorderFg;
  PickListOptions.FrameBg = ZubSettings.BorderBg;
  PickListOptions.ItemFg = ZubSettings.WindowFg;
  PickListOptions.ItemBg = ZubSettings.WindowBg;
  PickListOptions.HighFg = ZubSettings.HighlightFg;
  PickListOptions.HighBg = ZubSettings.HighlightBg;
  PickListOptions.EscAllowed = escAllowed;
  PickListOptions.Hook = hook;
  HideCursor();
}

void PutPrompt(std::string_view text) {
  PutText(1, 2, ZubSettings.SecondLineFg, ZubSettings.SecondLineBg, text);
}

void PickAnArea() {
  for (int s = 1; s <= AreaTable.Count; ++s) AreaNames[s - 1] = AreaTable.Slot[s].Name;
  PickList(AreaNames, kItemWidth, AreaTable.Count);
}

bool TakesFile(int s, std::string_view name, std::string_view sourcePath) {
  return JoinPath(AreaTable.Slot[s].FileDir, name).View() != sourcePath;
}

}  // namespace

void ChooseArea() {
  PrepareChooser(true, EndOnEsc);
  // A notice of the last visit stands in for the prompt until the next pick.
  if (ChooserNotice.Empty()) {
    PutPrompt(kChooserPrompt);
  } else {
    PutText(1, 2, 15, 4, ChooserNotice);
    BeepTwice();
    ChooserNotice = "";
  }
  PickAnArea();
  // The right mouse button also ends the pick: it opens the area as Enter.
  CurrentFileDir = AreaTable.Slot[Chosen].FileDir;
  CurrentListDir = AreaTable.Slot[Chosen].ListDir;
}

int16_t ChooseMoveTarget(std::string_view name, std::string_view sourcePath) {
  bool anyTakes = false;
  for (int s = 1; s <= AreaTable.Count && !anyTakes; ++s) anyTakes = TakesFile(s, name, sourcePath);
  if (!anyTakes) return 0;

  PrepareChooser(false, DoNothingHook);
  Text<80> prompt{"  Select an area to move "};
  prompt.Append(name);
  prompt.Append(" to:");
  prompt.Append(Repeat<80>(' ', 80));
  PutPrompt(prompt);
  // Picking the area the file is in only shows the list again.
  do PickAnArea();
  while (!TakesFile(Chosen, name, sourcePath));
  return static_cast<int16_t>(Chosen);
}
