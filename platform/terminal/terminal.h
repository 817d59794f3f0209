#pragma once
// Runs a program on the real terminal: builds the machine the terminal stands
// for, presents its screen, feeds it keys and mouse, and restores the
// terminal on every way out (signals included).

// Returns the exit code: the program's ProgramExit code, or 2 when there is
// no terminal to run on, with the reason on standard error ("<name>: needs a
// terminal", "<name>: the terminal type 'dumb' cannot show a full screen").
int RunOnTerminal(const char* name, void (*program)());
