// The machine's backend on a terminal: presenting, input, bell and sleep.
#include <curses.h>

#include <cerrno>
#include <cstdio>
#include <ctime>

#include "platform/terminal/tty.h"
#include "platform/terminal/tty_modes.h"

namespace term {

void TtyTone(Tty& t, uint16_t hz) {
  if (!t.open) return;
  if (hz != 0 && !t.sounding) {
    set_term(t.scr);
    if (t.linuxConsole) {
      char pitch[24];
      std::snprintf(pitch, sizeof pitch, "\x1b[10;%u]", static_cast<unsigned>(hz));
      WriteText(t.outFd, pitch);
    }
    beep();
  }
  t.sounding = hz != 0;
}

void TtyBackend::Present() { PresentTty(*tty); }

void TtyBackend::PresentPaced() { PresentTtyPaced(*tty); }

bool TtyBackend::WaitInput(int timeoutMs) { return WaitTtyInput(*tty, timeoutMs); }

void TtyBackend::Tone(uint16_t hz) { TtyTone(*tty, hz); }

void TtyBackend::Sleep(int ms) {
  if (ms <= 0) return;
  timespec left{ms / 1000, static_cast<long>(ms % 1000) * 1000000L};
  while (nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

}  // namespace term
