#pragma once
// Signals while a program runs on the terminal: every way out by a signal
// restores the terminal first; a resize is noted for the main loop.
namespace term {

struct Tty;

// Before the terminal is opened (so that ncurses adds no handlers of its
// own): SIGINT, SIGQUIT, SIGTERM, SIGHUP and the crash signals restore and
// then take their default action; SIGTSTP restores, stops, and on continuing
// takes the terminal again; SIGWINCH notes a resize.
void InstallSignalHandlers();
// Once the terminal is open: what the handlers restore.
void ArmSignalRestore(const Tty& t);
// The handlers restore nothing any more (the terminal was restored).
void DisarmSignalRestore();
void RemoveSignalHandlers();

}  // namespace term
