#pragma once
// zub's start-up, main loop, background, exit and fatal-error screens.
#include <string_view>

#include "console/console.h"
#include "editor/filelist/board.h"

// The whole program: start-up and the main loop, on a console of its own.
// Ends only by throwing
// ProgramExit (exit screen, fatal-error screen, run-time I/O error report).
void RunZub();

// The steps of RunZub, on their own for tests.
// The toolkit, settings, start stamp, command line, catalogue; the line-2
// text the area chooser shows first (empty: none).
Text<80> StartUp(Console& console, Board& board);
// Choose, load, edit, commit; ends only with the program. `notice` stands
// in for the chooser's prompt the first time.
void RunMainLoop(Console& console, Board& board, Text<80> notice = {});
// The system directory's "zub.key" over the built-in values; the line-2
// text that says why it could not be read (empty: read, or none there).
Text<80> ReadZubSettings(Board& board);
// Puts the board's options (zub.conf) in force: the name rule of
// long-names, and the code page the board's texts are shown and typed in.
void ApplyBoardOptions(Console& console, Board& board);

void PaintBackground(const Console& console, const Board& board);
void ExitScreen(Console& console, const Board& board);
[[noreturn]] void FatalError(Console& console, const Board& board, std::string_view message);
