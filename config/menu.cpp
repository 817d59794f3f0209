// zubcfg's menu: its pick-list options and one pass of it.
#include "config/menu.h"

#include "config/choosers.h"
#include "config/config_state.h"
#include "config/program_end.h"
#include "config/title_screen.h"
#include "console/pick_list.h"
#include "console/window_kit.h"

namespace {

PickOptions MenuOptions(const Console& console) {
  PickOptions o = DefaultPickOptions(console);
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
  return o;
}

}  // namespace

void RunMenuPass(Console& console, ConfigState& config) {
  PickOptions menu = MenuOptions(console);
  // Esc ends the program, in the menu and in the choosers given its options.
  auto escHook = [&console](Key& key, int /*index*/) { EscHook(console, key); };
  menu.Hook = escHook;
  HideCursor();
  // The pick list ends only on Enter, the right button or a resize here (Esc
  // ends the program in the hook), so Chosen is one of the 12 items. A
  // resize draws the title screen anew and picks on from the same item.
  for (;;) {
    const PickResult picked = PickList(console, menu, kMenuTexts);
    menu.StartItem = picked.Chosen;
    if (picked.LastKey != key::kResize) break;
    DrawTitleScreen(console);
  }
  config.currentMenuItem = static_cast<uint8_t>(menu.StartItem);
  if (config.currentMenuItem == 1) {
    AnswerChooser(console, config, menu);
  } else if (config.currentMenuItem == kSaveItem) {
    SaveAndEnd(console, config);
  } else if (config.currentMenuItem % 2 == 0) {
    ColourChooser(console, config, menu);
  } else {
    BackgroundChooser(console, config, menu);
  }
}
