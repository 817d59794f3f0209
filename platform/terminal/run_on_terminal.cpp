// Running a program on the real terminal.
#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/exit/program_exit.h"
#include "platform/terminal/adapter_choice.h"
#include "platform/terminal/terminal.h"
#include "platform/terminal/terminal_signals.h"
#include "platform/terminal/tty.h"

namespace {

term::Tty tty;
term::TtyBackend backend;

// The locale's character set decides how glyphs reach the terminal. The bare
// C locale is taken as UTF-8, as terminals are today.
void SetUpLocale() {
  std::setlocale(LC_ALL, "");
  const char* set = nl_langinfo(CODESET);
  if (std::strcmp(set, "UTF-8") == 0) return;
  if (std::strcmp(set, "ANSI_X3.4-1968") != 0) return;  // another 8-bit set: line-drawing stand-ins
  for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"})
    if (std::setlocale(LC_CTYPE, name) != nullptr) return;
}

bool NoColorSet() {
  const char* v = std::getenv("NO_COLOR");
  return v != nullptr && *v != '\0';
}

// The terminal as it was, with the program's last screen left on it: a
// normal end, the fatal-error screen.
void RestoreTerminal() {
  term::CloseTty(tty, term::LastScreen::AtCursor);
  term::DisarmSignalRestore();
}

// Before the run-time I/O error report: the report comes below the screen.
void RestoreTerminalForReport() {
  term::CloseTty(tty, term::LastScreen::ReportBelow);
  term::DisarmSignalRestore();
}

// Any other way out: the terminal as it was.
void RestoreTerminalOnly() {
  term::CloseTty(tty);
  term::DisarmSignalRestore();
}

// Why there is no full screen to run on, on standard error.
void SayWhyNoTerminal(const char* name, const term::Tty& t) {
  if (t.trouble == term::TtyTrouble::NoType) {
    std::fprintf(stderr, "%s: the terminal type is not set (TERM is empty)\n", name);
    return;
  }
  if (t.trouble != term::TtyTrouble::NoFullScreen) {
    std::fprintf(stderr, "%s: needs a terminal\n", name);
    return;
  }
  char shown[sizeof t.termName];
  std::snprintf(shown, sizeof shown, "%s", t.termName);
  for (char& c : shown)
    if (c != '\0' && (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)) c = '?';
  std::fprintf(stderr, "%s: the terminal type '%s' cannot show a full screen\n", name, shown);
}

}  // namespace

int RunOnTerminal(const char* name, void (*program)()) {
  if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
    std::fprintf(stderr, "%s: needs a terminal\n", name);
    return 2;
  }
  SetUpLocale();
  term::InstallSignalHandlers();
  if (!term::OpenTty(tty, STDIN_FILENO, STDOUT_FILENO, nullptr)) {
    term::RemoveSignalHandlers();
    SayWhyNoTerminal(name, tty);
    return 2;
  }
  term::ArmSignalRestore(tty);

  term::TerminalTraits traits;
  traits.colours = term::TtyHasColours(tty);
  traits.noColor = NoColorSet();
  traits.lines = tty.rows;
  traits.columns = tty.cols;
  traits.mouse = tty.mouse;
  pc::Reset(term::AdapterFor(traits));
  backend.tty = &tty;
  pc::SetBackend(&backend);
  SetRestoreHook(RestoreTerminalForReport);

  int code = 0;
  try {
    program();
  } catch (const ProgramExit& e) {
    code = e.code;
  } catch (...) {
    RestoreTerminalOnly();
    throw;
  }
  RestoreTerminal();
  SetRestoreHook(nullptr);
  pc::SetBackend(nullptr);
  term::RemoveSignalHandlers();
  return code;
}
