#include "config/menu.h"

#include "config/choosers.h"
#include "config/config_state.h"
#include "config/program_end.h"
#include "console/pick_list.h"
#include "console/window_kit.h"

namespace {

void SetMenuOptions() {
  PickListOptions.Rows = 1;
  PickListOptions.FrameX = 0;  // centred
  PickListOptions.FrameY = 15;
  PickListOptions.LeftMark = ' ';
  PickListOptions.RightMark = ' ';
  PickListOptions.ToggleAllowed = false;
  PickListOptions.FrameStyle = 1;
  PickListOptions.FrameFg = 14;
  PickListOptions.FrameBg = 1;
  PickListOptions.ItemFg = 11;
  PickListOptions.ItemBg = 1;
  PickListOptions.HighFg = 14;
  PickListOptions.HighBg = 1;
  PickListOptions.EscAllowed = true;
  PickListOptions.Hook = EscHook;
}

}  // namespace

void RunMenuPass() {
  SetMenuOptions();
  HideCursor();
  PickList(Config.menuTexts, 25, kMenuItems);
  // The pick list ends only on Enter or the right button here (Esc ends the
  // program in the hook), so Chosen is one of the 12 items.
  Config.currentMenuItem = static_cast<uint8_t>(Chosen);
  if (Config.currentMenuItem == 1) {
    AnswerChooser();
  } else if (Config.currentMenuItem == kSaveItem) {
    SaveAndEnd();
  } else if (Config.currentMenuItem % 2 == 0) {
    ColourChooser();
  } else {
    BackgroundChooser();
  }
}
