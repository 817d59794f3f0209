// The console toolkit's start-up.
#include "console/console_init.h"

#include "console/keyboard.h"
#include "console/saved_windows.h"
#include "console/screen_output.h"
#include "console/window_kit.h"

void ConsoleToolkitInit(Console& console) {
  ScreenOutputInit(console);
  KeyboardInit(console);
  WindowKitInit(console);
  ForgetSavedWindows(console);
  console.ResumeFieldAt = 0;
  console.ResumeInsert = false;
}
