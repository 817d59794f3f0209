// zubcfg's two ways out.
#include "config/program_end.h"

#include "config/config_state.h"
#include "config/title_screen.h"
#include "console/key.h"
#include "console/window_kit.h"
#include "platform/dos/dos.h"
#include "platform/exit/program_exit.h"

namespace {

[[noreturn]] void EndWithNormalCursor(const Console& console) {
  NormalCursor(console);
  PlaceCursor(1, 20);
  EndProgram(0);
}

}  // namespace

void SaveAndEnd(const Console& console, const ConfigState& config) {
  // A file that cannot be written leaves the old one as it was, and the
  // menu stays.
  if (WriteSettingsFile("zub.key", config.settings) != dos::kOk) {
    ShowConfigNotice(console, "zub.key cannot be written: nothing saved");
    return;
  }
  EndWithNormalCursor(console);
}

void EscHook(const Console& console, Key& key) {
  if (key == key::kEsc) EndWithNormalCursor(console);
}
