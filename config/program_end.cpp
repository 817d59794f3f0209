#include "config/program_end.h"

#include "config/config_state.h"
#include "console/key.h"
#include "console/window_kit.h"
#include "platform/dos/program_exit.h"

namespace {

[[noreturn]] void EndWithNormalCursor() {
  NormalCursor();
  PlaceCursor(1, 20);
  EndProgram(0);
}

}  // namespace

void SaveAndEnd() {
  WriteSettingsFile("zub.key", Config.settings);
  EndWithNormalCursor();
}

void EscHook(Key& key, int /*index*/) {
  if (key == key::kEsc) EndWithNormalCursor();
}
