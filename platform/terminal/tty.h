#pragma once
// One terminal under the machine: its ncurses screen, what was last shown
// on it, and the input not yet decoded. The terminal is any pair of file
// descriptors of a tty (the program's own, or a pty in tests).
#include <termios.h>

#include <csignal>
#include <cstdint>
#include <ctime>
#include <functional>

#include "platform/charset/code_page.h"
#include "platform/pc/pc.h"
#include "platform/terminal/attribute_style.h"
#include "platform/terminal/key_decoder.h"

struct screen;  // ncurses' SCREEN

namespace term {

// What the presenter has sent, for whoever measures it.
struct PresentStats {
  uint64_t presents = 0;   // calls that found the screen shown
  uint64_t cellsSent = 0;  // cells handed to ncurses because they changed
  uint64_t fullRepaints = 0;
};

// Why a terminal could not be opened.
enum class TtyTrouble : uint8_t { None, NotATerminal, NoType, NoFullScreen };

// What stays on the terminal after the program: nothing of it, its last
// screen with the cursor where the program left it, or its last screen with
// the cursor on a fresh line below it (a report follows).
enum class LastScreen : uint8_t { Gone, AtCursor, ReportBelow };

struct Tty {
  bool open = false;
  TtyTrouble trouble = TtyTrouble::None;  // why the last OpenTty failed
  int inFd = -1, outFd = -1;
  screen* scr = nullptr;
  void* outFile = nullptr;  // the FILE ncurses writes to
  void* inFile = nullptr;
  char termName[64] = {};
  termios shellModes{};  // the modes before we started, restored at the end

  // What the terminal can do.
  ColourDepth depth = ColourDepth::None;
  bool fewPairs = false;      // eight colours in 63 pairs: one pair by reverse video
  bool utf8 = true;           // the locale's character set is UTF-8
  bool mouse = false;         // reports a mouse; the mouse modes are on
  bool cursorShapes = false;  // understands DECSCUSR
  bool linuxConsole = false;
  bool alternateScreen = false;  // the program's screen is not the shell's
  bool localGlyph[256] = {};     // outside UTF-8: the locale's character set has the glyph
  DecoderSetup decoder;
  // The machine's keyboard code page (pc::M.keyboardCodePage), which typed
  // characters are given to it in; made anew when that changes.
  charset::CodePage keyboardPage;
  int rows = 0, cols = 0;

  // What the terminal shows.
  uint8_t shadow[pc::kMaxLines * pc::kMaxColumns * 2] = {};
  char32_t shadowGlyphs[pc::kMaxLines * pc::kMaxColumns] = {};  // pc::M.glyphs as shown
  bool shadowValid = false;
  int shownLines = 0;
  bool notice = false;     // the size notice is shown in place of the screen
  int shownShape = -1;     // -1 unknown, 0 hidden, 1 underline, 2 block
  timespec lastPresent{};  // when the screen was last presented; 0: never
  PresentStats stats;

  // Input.
  uint8_t pending[512] = {};
  int pendingLen = 0;
  timespec pendingSince{};         // when the undecoded bytes began to wait
  int mouseCol = 0, mouseRow = 0;  // the last reported cell; 0: none yet
  bool pasting = false;            // inside a bracketed paste
  bool pastedCr = false;           // the paste's last byte was a CR
  timespec lastMouseReport{};      // when the last mouse report came
  // The clock the input's times are read from (set after OpenTty); empty:
  // CLOCK_MONOTONIC. Tests give one of their own to say when time passes;
  // a wait with a timeout then ends only once that clock has gone past it.
  std::function<timespec()> clock;
  bool sounding = false;
};

// Opens the terminal on the descriptors with the named terminal type (null:
// $TERM): raw modes, colours, the mouse modes when it reports a mouse.
// False when it is no usable terminal; t.trouble then says why.
bool OpenTty(Tty& t, int inFd, int outFd, const char* termName);
// Puts the terminal back as it was: mouse modes off, the default cursor
// shape, the cursor shown, attributes reset, ncurses ended. Idempotent.
// Unless `last` is Gone, the machine's screen then stays on the terminal, as
// a PC's screen stays when a program ends: written onto the normal screen,
// or, on a terminal without an alternate screen, left where it is.
void CloseTty(Tty& t, LastScreen last = LastScreen::Gone);
void WriteLastScreen(const Tty& t, LastScreen last);

// The traits the adapter is chosen by.
bool TtyHasColours(const Tty& t);

// Shows the machine's screen: only the cells changed since the last time,
// the cursor, or the size notice while the terminal is too small.
void PresentTty(Tty& t);
// PresentTty, unless the last present was less than kFrameMs ago.
constexpr int kFrameMs = 10;
void PresentTtyPaced(Tty& t);
// The time on the terminal's clock (t.clock, else CLOCK_MONOTONIC), and the
// milliseconds since `since` on it.
timespec TtyNow(const Tty& t);
int TtyElapsedMs(const Tty& t, const timespec& since);
// Re-reads the terminal's size and paints everything anew.
void ResizeTty(Tty& t);
// Waits for terminal input (timeoutMs < 0: without limit; 0: only looks) and
// feeds it to the machine; true when something reached it.
bool WaitTtyInput(Tty& t, int timeoutMs);
// Feeds one decoded event to the machine; false when it gave the machine
// nothing (or the screen cannot be seen). A pasted text goes in between the
// machine's paste marks (pc::kPasteBeginScan, pc::kPasteEndScan) as
// characters only: a line break or Tab as a blank (CR LF as one), other
// control characters and keys left out, so that nothing pasted is a command.
bool FeedEvent(Tty& t, const InputEvent& ev);
void TtyTone(Tty& t, uint16_t hz);

// Set from signal handlers, handled by the waits and presents.
extern volatile sig_atomic_t resizePending;

// The machine's backend on a terminal.
struct TtyBackend : pc::Backend {
  Tty* tty = nullptr;
  void Present() override;
  void PresentPaced() override;
  bool WaitInput(int timeoutMs) override;
  void Tone(uint16_t hz) override;
  void Sleep(int ms) override;
};

}  // namespace term
