// Terminal input into the machine's keyboard buffer and mouse driver.
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

#include "platform/exit/program_exit.h"
#include "platform/terminal/tty.h"
#include "platform/terminal/tty_modes.h"

namespace term {

namespace {

// How long an Esc waits for the rest of a sequence before it is the Esc key.
constexpr int kEscWaitMs = 50;
constexpr uint8_t kEscKey = 27;
constexpr uint8_t kCtrlCKey = 3;
constexpr int kCellPixels = 8;
// A button held without any report for this long counts as released: the
// terminal may have lost the release (the pointer left the window).
constexpr int kHeldButtonMs = 1000;
constexpr int kKeyBufferBytes = 255;  // what pc::PushKey holds

// The buttons the machine holds down with no release on its way.
bool ButtonHeld() { return (pc::M.buttons & ~pc::M.pendingUp) != 0; }

// Releases the held buttons; true when one was held.
bool EndHeldButtons() {
  if (!ButtonHeld()) return false;
  pc::MouseButton(0, false);
  pc::MouseButton(1, false);
  return true;
}

bool FeedMouse(Tty& t, const MouseReport& m) {
  t.lastMouseReport = TtyNow(t);
  bool fed = false;
  const bool moved = t.mouseCol != 0 && (m.col != t.mouseCol || m.row != t.mouseRow);
  const int dx = m.col - t.mouseCol;
  const int dy = m.row - t.mouseRow;
  t.mouseCol = m.col;
  t.mouseRow = m.row;
  if (t.notice || !pc::M.config.mousePresent) return false;
  if (moved) {
    pc::MouseMotion(dx * kCellPixels, dy * kCellPixels);
    fed = true;
  }
  if (m.wheel != 0) {
    pc::MouseWheel(m.wheel);
    return true;
  }
  if (m.motion) return fed;
  const bool left = m.button == 0 || (m.release && m.button == 3);
  const bool right = m.button == 2 || (m.release && m.button == 3);
  if (left) pc::MouseButton(0, !m.release);
  if (right) pc::MouseButton(1, !m.release);
  return fed || left || right;
}

// Whether the keyboard buffer has room for one more key (an extended key
// takes two bytes). Input waits in the terminal until it has: a burst is
// never dropped.
bool KeyRoom() { return pc::M.keyCount <= kKeyBufferBytes - 2; }

// A pasted character as it goes in: line breaks and Tab as a blank, CR LF
// as one; false for what is left out.
bool PastedChar(Tty& t, uint8_t& code) {
  const bool afterCr = t.pastedCr;
  t.pastedCr = code == '\r';
  if (code == '\n' && afterCr) return false;
  if (code == '\r' || code == '\n' || code == '\t') code = ' ';
  return code >= 0x20 && code != 0x7F;
}

// Decodes what is pending; complete: the Esc pause is over.
bool Drain(Tty& t, bool complete) {
  bool fed = false;
  int pos = 0;
  while (pos < t.pendingLen && KeyRoom()) {
    InputEvent ev;
    const int n = DecodeInput(t.pending + pos, t.pendingLen - pos, complete, t.decoder, ev);
    if (n == 0) break;
    pos += n;
    fed = FeedEvent(t, ev) || fed;
  }
  if (pos > 0) {
    std::memmove(t.pending, t.pending + pos, static_cast<size_t>(t.pendingLen - pos));
    t.pendingLen -= pos;
    t.pendingSince = TtyNow(t);  // what is left began a sequence just now
  }
  return fed;
}

// The terminal is gone: end as a hangup does.
[[noreturn]] void HungUp() {
  raise(SIGHUP);
  EndProgram(128 + SIGHUP);  // SIGHUP is ignored (nohup)
}

bool ReadMore(Tty& t) {
  if (t.pendingLen == static_cast<int>(sizeof t.pending)) return Drain(t, true);
  if (!KeyRoom()) return false;
  const ssize_t n =
      read(t.inFd, t.pending + t.pendingLen, sizeof t.pending - static_cast<size_t>(t.pendingLen));
  if (n > 0) {
    if (t.pendingLen == 0) t.pendingSince = TtyNow(t);
    t.pendingLen += static_cast<int>(n);
    return Drain(t, false);
  }
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return false;
  HungUp();
}

}  // namespace

timespec TtyNow(const Tty& t) {
  if (t.clock) return t.clock();
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts;
}

int TtyElapsedMs(const Tty& t, const timespec& since) {
  const timespec now = TtyNow(t);
  return static_cast<int>((now.tv_sec - since.tv_sec) * 1000 + (now.tv_nsec - since.tv_nsec) / 1000000);
}

namespace {

// A typed character in the keyboard's code page: its bytes as keys, or a
// beep and nothing when the code page cannot hold it.
bool FeedTyped(Tty& t, const InputEvent& ev) {
  const auto id = static_cast<charset::CodePageId>(pc::M.keyboardCodePage);
  if (t.keyboardPage.Id() != id) t.keyboardPage = charset::CodePage(id);
  std::string bytes;
  EndHeldButtons();
  if (!t.keyboardPage.Encode(ev.typed, bytes)) {
    WriteText(t.outFd, "\a");
    return false;
  }
  for (const char b : bytes) pc::PushKey(static_cast<uint8_t>(b));
  return true;
}

}  // namespace

bool FeedEvent(Tty& t, const InputEvent& ev) {
  if (ev.kind == InputEvent::Kind::PasteBegin || ev.kind == InputEvent::Kind::PasteEnd) {
    t.pasting = ev.kind == InputEvent::Kind::PasteBegin;
    t.pastedCr = false;
    if (t.notice) return false;
    pc::PushScan(t.pasting ? pc::kPasteBeginScan : pc::kPasteEndScan);
    return true;
  }
  if (t.pasting) {
    uint8_t code = ev.code;
    if (ev.kind != InputEvent::Kind::Char || t.notice || !PastedChar(t, code)) return false;
    if (ev.typed >= 0x80 && pc::M.keyboardCodePage != 0) return FeedTyped(t, ev);
    pc::PushKey(code);
    return true;
  }
  if (ev.typed >= 0x80 && pc::M.keyboardCodePage != 0 && !t.notice) return FeedTyped(t, ev);
  switch (ev.kind) {
    case InputEvent::Kind::Char:
      if (t.notice) {
        // Nothing on the terminal shows what a key would do; only the way
        // out is taken: Esc, and Ctrl-C as Esc.
        if (ev.code != kEscKey && ev.code != kCtrlCKey) return false;
        EndHeldButtons();
        pc::PushKey(kEscKey);
        return true;
      }
      EndHeldButtons();  // a key ends a held button, so that the key is read
      pc::PushKey(ev.code);
      return true;
    case InputEvent::Kind::Scan:
      if (t.notice) return false;
      EndHeldButtons();
      pc::PushScan(ev.code);
      return true;
    case InputEvent::Kind::Mouse:
      return FeedMouse(t, ev.mouse);
    case InputEvent::Kind::Nothing:
    case InputEvent::Kind::PasteBegin:
    case InputEvent::Kind::PasteEnd:
      return false;
  }
  return false;
}

bool WaitTtyInput(Tty& t, int timeoutMs) {
  if (!t.open) return false;
  const timespec start = TtyNow(t);
  for (;;) {
    if (resizePending != 0) {
      const bool before = pc::M.resized;
      PresentTty(t);
      if (pc::M.resized && !before) return true;  // the program has a screen to lay out again
    }
    // A full keyboard buffer: the rest waits in the terminal until the
    // program has read some (a program waits only with the buffer empty).
    if (!KeyRoom()) return false;
    int wait = -1;
    if (timeoutMs >= 0) {
      wait = timeoutMs - TtyElapsedMs(t, start);
      if (wait < 0) wait = 0;
    }
    if (t.pendingLen > 0) {
      const int escLeft = kEscWaitMs - TtyElapsedMs(t, t.pendingSince);
      if (escLeft <= 0) {
        if (Drain(t, true)) return true;
        continue;
      }
      if (wait < 0 || escLeft < wait) wait = escLeft;
    }
    if (ButtonHeld()) {
      int heldLeft = kHeldButtonMs - TtyElapsedMs(t, t.lastMouseReport);
      if (heldLeft < 0) heldLeft = 0;
      if (wait < 0 || heldLeft < wait) wait = heldLeft;
    }
    pollfd p{t.inFd, POLLIN, 0};
    const int r = poll(&p, 1, wait);
    if (r < 0) {
      if (errno == EINTR) continue;  // a resize, or a stop and continue
      return false;
    }
    if (r > 0) {
      if ((p.revents & POLLIN) == 0) HungUp();
      if (ReadMore(t)) return true;
      continue;
    }
    // Nothing more to read: a button held without reports for too long ends.
    if (ButtonHeld() && TtyElapsedMs(t, t.lastMouseReport) >= kHeldButtonMs && EndHeldButtons()) return true;
    if (t.pendingLen > 0 && TtyElapsedMs(t, t.pendingSince) >= kEscWaitMs) {
      if (Drain(t, true)) return true;
      continue;
    }
    if (timeoutMs >= 0 && TtyElapsedMs(t, start) >= timeoutMs) return false;
  }
}

}  // namespace term
