#include "config/menu.h"

#include "config/choosers.h"
#include "config/config_state.h"
#include "config/program_end.h"
#include "console/pick_list.h"
#include "console/window_kit.h"

namespace {

PickOptions MenuOptions() {
  PickOptions o = DefaultPickOptions();
  o.Rows = 1;
  o.FrameX = 0;  // centred
  o.FrameY = 15;
  o.LeftMark = ' ';
  o.RightMark = ' ';
  o.ToggleAllowed = false;
  o.FrameStyle = 1;
  o.FrameFg = 14;
  o.FrameBg = 1;
  o.ItemFg = 11;
  o.ItemBg = 1;
  o.HighFg = 14;
  o.HighBg = 1;
  o.EscAllowed = true;
  o.Hook = EscHook;
  return o;
}

}  // namespace

void RunMenuPass() {
  const PickOptions menu = MenuOptions();
  HideCursor();
  // The pick list ends only on Enter or the right button here (Esc ends the
  // program in the hook), so Chosen is one of the 12 items.
  Config.currentMenuItem = static_cast<uint8_t>(PickList(menu, kMenuTexts).Chosen);
  if (Config.currentMenuItem == 1) {
    AnswerChooser(menu);
  } else if (Config.currentMenuItem == kSaveItem) {
    SaveAndEnd();
  } else if (Config.currentMenuItem % 2 == 0) {
    ColourChooser(menu);
  } else {
    BackgroundChooser(menu);
  }
}
