#pragma once
// zub's start-up, main loop, background, exit and fatal-error screens.
#include <string_view>

#include "editor/filelist/board.h"

// The whole program: start-up and the main loop. Ends only by throwing
// ProgramExit (exit screen, fatal-error screen, run-time I/O error report).
void RunZub();

// The steps of RunZub, on their own for tests.
void StartUp(Board& board);          // the toolkit, settings, start stamp, command line, catalogue
void RunMainLoop(Board& board);      // choose, load, edit, commit; ends only with the program
void ReadZubSettings(Board& board);  // the system directory's "zub.key" over the built-in values

void PaintBackground(const Board& board);
void ExitScreen(const Board& board);
[[noreturn]] void FatalError(const Board& board, std::string_view message);
