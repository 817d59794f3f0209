// The signal handlers: restoring the terminal before a signal ends or stops the program, and
// noting a resize.
#include "platform/terminal/terminal_signals.h"

#include <curses.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "platform/exit/program_exit.h"
#include "platform/terminal/tty.h"
#include "platform/terminal/tty_modes.h"

namespace term {

namespace {

constexpr int kEndingSignals[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};

// What a handler may use: plain copies, written before it is armed.
struct SignalRestore {
  volatile sig_atomic_t armed = 0;
  int inFd = -1, outFd = -1;
  termios shellModes{};
  termios programModes{};
  char leave[512] = {};  // mouse modes off, cursor, attributes, the normal screen
  int leaveLen = 0;
  char enter[256] = {};  // the alternate screen and the mouse modes again
  int enterLen = 0;
};
SignalRestore restore;

struct sigaction previous[NSIG];
bool installed = false;

void Append(char* buf, int& len, int size, const char* s) {
  if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return;
  const int n = static_cast<int>(std::strlen(s));
  if (len + n >= size) return;
  std::memcpy(buf + len, s, static_cast<size_t>(n));
  len += n;
}

const char* Capability(const char* name) {
  const char* s = tigetstr(name);
  return s == reinterpret_cast<const char*>(-1) ? nullptr : s;
}

void LeaveTerminal() {
  if (restore.armed == 0) return;
  WriteAll(restore.outFd, restore.leave, restore.leaveLen);
  tcsetattr(restore.inFd, TCSANOW, &restore.shellModes);
}

void OnEndingSignal(int sig) {
  RunSignalEndStep();
  LeaveTerminal();
  restore.armed = 0;
  // The handler was reset to the default action: raised again, the signal
  // ends the program as it would have (a crash signal also on return).
  raise(sig);
}

void OnStop(int) {
  const int savedErrno = errno;
  LeaveTerminal();
  std::signal(SIGTSTP, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(SIGTSTP);
  // Continued.
  sigprocmask(SIG_BLOCK, &set, nullptr);
  struct sigaction sa {};
  sa.sa_handler = OnStop;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGTSTP, &sa, nullptr);
  if (restore.armed != 0) {
    tcsetattr(restore.inFd, TCSANOW, &restore.programModes);
    WriteAll(restore.outFd, restore.enter, restore.enterLen);
    resizePending = 1;  // paints the whole screen again
  }
  errno = savedErrno;
}

void OnResize(int) { resizePending = 1; }

void Install(int sig, void (*handler)(int), int flags) {
  struct sigaction sa {};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = flags;
  sigaction(sig, &sa, &previous[sig]);
}

}  // namespace

void InstallSignalHandlers() {
  if (installed) return;
  installed = true;
  for (int sig : kEndingSignals) {
    // A hangup ignored on purpose (nohup) stays ignored.
    struct sigaction old {};
    sigaction(sig, nullptr, &old);
    if (sig == SIGHUP && old.sa_handler == SIG_IGN) {
      previous[sig] = old;
      continue;
    }
    Install(sig, OnEndingSignal, SA_RESETHAND);
  }
  Install(SIGTSTP, OnStop, 0);
  Install(SIGWINCH, OnResize, 0);
}

void ArmSignalRestore(const Tty& t) {
  restore.armed = 0;
  restore.inFd = t.inFd;
  restore.outFd = t.outFd;
  restore.shellModes = t.shellModes;
  tcgetattr(t.inFd, &restore.programModes);
  restore.leaveLen = restore.enterLen = 0;
  const int leaveSize = static_cast<int>(sizeof restore.leave);
  const int enterSize = static_cast<int>(sizeof restore.enter);
  if (t.mouse) Append(restore.leave, restore.leaveLen, leaveSize, kMouseOff);
  Append(restore.leave, restore.leaveLen, leaveSize, kPasteOff);
  if (t.cursorShapes) Append(restore.leave, restore.leaveLen, leaveSize, kCursorDefault);
  Append(restore.leave, restore.leaveLen, leaveSize, Capability("sgr0"));
  Append(restore.leave, restore.leaveLen, leaveSize, Capability("cnorm"));
  Append(restore.leave, restore.leaveLen, leaveSize, Capability("rmcup"));
  Append(restore.enter, restore.enterLen, enterSize, Capability("smcup"));
  if (t.mouse) Append(restore.enter, restore.enterLen, enterSize, kMouseOn);
  Append(restore.enter, restore.enterLen, enterSize, kPasteOn);
  restore.armed = 1;
}

void DisarmSignalRestore() { restore.armed = 0; }

void RemoveSignalHandlers() {
  if (!installed) return;
  installed = false;
  for (int sig : kEndingSignals) sigaction(sig, &previous[sig], nullptr);
  sigaction(SIGTSTP, &previous[SIGTSTP], nullptr);
  sigaction(SIGWINCH, &previous[SIGWINCH], nullptr);
}

}  // namespace term
