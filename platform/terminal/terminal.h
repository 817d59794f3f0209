#pragma once
// Runs a program on the real terminal: builds the machine the terminal stands
// for, presents its screen, feeds it keys and mouse, and restores the
// terminal on every way out (signals included).

// Returns the exit code: the program's ProgramExit code, or 2 with
// "<name>: needs a terminal" on standard error when there is no terminal.
int RunOnTerminal(const char* name, void (*program)(), int argc, char** argv);
