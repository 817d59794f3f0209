#include "config/program_end.h"

#include "config/config_state.h"
#include "config/title_screen.h"
#include "console/key.h"
#include "console/window_kit.h"
#include "platform/dos/dos.h"
#include "platform/exit/program_exit.h"

namespace {

[[noreturn]] void EndWithNormalCursor() {
  NormalCursor();
  PlaceCursor(1, 20);
  EndProgram(0);
}

}  // namespace

void SaveAndEnd() {
  // A file that cannot be written leaves the old one as it was, and the
  // menu stays.
  if (WriteSettingsFile("zub.key", Config.settings) != dos::kOk) {
    ShowConfigNotice("zub.key cannot be written: nothing saved");
    return;
  }
  EndWithNormalCursor();
}

void EscHook(Key& key, int /*index*/) {
  if (key == key::kEsc) EndWithNormalCursor();
}
