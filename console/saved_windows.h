#pragma once
// The window kit's stack of saved windows (OpenWindow and CloseWindow, in
// window_kit.h), emptied by the console's start-up.
#include "console/console.h"

// Drops every saved window without restoring anything.
void ForgetSavedWindows(Console& console);
