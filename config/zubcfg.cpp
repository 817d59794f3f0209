// zubcfg's start: the console, the title screen, the settings read, the menu.
#include "config/zubcfg.h"

#include "common/settings.h"
#include "config/config_state.h"
#include "config/menu.h"
#include "config/title_screen.h"
#include "console/console_init.h"
#include "console/screen_output.h"
#include "console/window_kit.h"

void RunZubcfg() {
  Console console;
  ConsoleToolkitInit(console);
  HideCursor();
  ConfigState config;
  DrawTitleBackground(console);
  // Without a readable "zub.key" the record starts as zub's own built-in
  // values, so a save from scratch gives zub what it would use anyway.
  SetBuiltInSettings(config.settings);
  const SettingsFileRead read = ReadSettingsFile("zub.key", config.settings);
  DrawTitleTexts(console);
  if (read == SettingsFileRead::CutShort)
    ShowConfigNotice(console, "zub.key is cut short: zub's built-in values shown");
  if (read == SettingsFileRead::Unreadable)
    ShowConfigNotice(console, "zub.key cannot be read: zub's built-in values shown");
  for (;;) RunMenuPass(console, config);
}
