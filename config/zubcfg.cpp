#include "config/zubcfg.h"

#include "common/settings.h"
#include "config/config_state.h"
#include "config/menu.h"
#include "config/title_screen.h"
#include "console/console_init.h"
#include "console/screen_output.h"
#include "console/window_kit.h"

void RunZubcfg() {
  ConsoleToolkitInit();
  HideCursor();
  Config = ConfigState{};
  DrawTitleBackground();
  // Without a readable "zub.key" the record starts as zub's own built-in
  // values, so a save from scratch gives zub what it would use anyway.
  SetBuiltInSettings(Config.settings);
  const SettingsFileRead read = ReadSettingsFile("zub.key", Config.settings);
  DrawTitleTexts();
  if (read == SettingsFileRead::CutShort)
    ShowConfigNotice("zub.key is cut short: zub's built-in values shown");
  if (read == SettingsFileRead::Unreadable)
    ShowConfigNotice("zub.key cannot be read: zub's built-in values shown");
  for (;;) RunMenuPass();
}
