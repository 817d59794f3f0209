#pragma once
// --help and --version, answered on standard output before anything else:
// no terminal is needed or touched, no file is read or written.

// When a parameter before a "--" is "--help" (or "-h") or "--version" (the
// first of them counts), prints the usage or "<name> <version>" and returns
// the exit code: 0, or 1 when standard output cannot be written. Otherwise
// -1: run the program.
int AnswerInfoOption(const char* name, const char* usage, int argc, char** argv);
