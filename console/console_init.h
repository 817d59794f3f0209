#pragma once
// Brings up the console toolkit in its fixed order: screen output (detects
// the adapter), keyboard and mouse, the window kit (records the text mode,
// cursor and line count), the pick list's start-up options (by adapter).
void ConsoleToolkitInit();
