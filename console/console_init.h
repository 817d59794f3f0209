#pragma once
// Brings up the console toolkit in its fixed order: screen output (detects
// the adapter), keyboard and mouse, the window kit (records the text mode,
// cursor and line count). The pick list's start-up options follow from the
// adapter: DefaultPickOptions.
#include "console/console.h"

void ConsoleToolkitInit(Console& console);
