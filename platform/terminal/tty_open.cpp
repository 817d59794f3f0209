// Opening and closing a terminal.
#include <curses.h>
#include <langinfo.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>

#include "platform/charset/cp437.h"
#include "platform/terminal/tty.h"
#include "platform/terminal/tty_colours.h"
#include "platform/terminal/tty_modes.h"

namespace term {

namespace {

bool StartsWith(const char* s, const char* prefix) {
  return std::strncmp(s, prefix, std::strlen(prefix)) == 0;
}

// Terminals of the xterm family, which report the mouse and take DECSCUSR
// even where their terminfo entry does not say so.
bool XtermLike(const char* name) {
  return StartsWith(name, "xterm") || StartsWith(name, "tmux") || StartsWith(name, "screen") ||
         StartsWith(name, "rxvt") || StartsWith(name, "alacritty") || StartsWith(name, "foot") ||
         StartsWith(name, "kitty") || StartsWith(name, "vte") || StartsWith(name, "gnome") ||
         StartsWith(name, "konsole") || StartsWith(name, "st-") || std::strcmp(name, "st") == 0 ||
         StartsWith(name, "wezterm") || StartsWith(name, "putty") || StartsWith(name, "mintty");
}

bool HasCapability(const char* name) {
  char* s = tigetstr(name);
  return s != nullptr && s != reinterpret_cast<char*>(-1) && *s != '\0';
}

// Raw input: every key arrives as its bytes; Ctrl-C, Ctrl-Z and Ctrl-\ raise
// no signal, Ctrl-S and Ctrl-Q stop nothing, Enter stays CR.
void RawModes(int fd) {
  termios m{};
  if (tcgetattr(fd, &m) != 0) return;
  m.c_iflag &=
      ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF);
  m.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  m.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  m.c_cflag |= CS8;
  m.c_cc[VMIN] = 1;
  m.c_cc[VTIME] = 0;
  tcsetattr(fd, TCSANOW, &m);
}

// Which glyphs the locale's character set holds, when it is not UTF-8.
void FindLocalGlyphs(Tty& t) {
  t.utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  t.decoder.utf8 = t.utf8;
  if (t.utf8) return;
  for (int i = 0; i < 256; ++i) {
    char buf[MB_LEN_MAX];
    std::mbstate_t state{};
    const size_t n = std::wcrtomb(buf, static_cast<wchar_t>(charset::kCp437Glyph[i]), &state);
    t.localGlyph[i] = n != static_cast<size_t>(-1) && !(n == 1 && static_cast<unsigned char>(buf[0]) < 0x20);
  }
}

}  // namespace

void WriteAll(int fd, const char* bytes, int len) {
  while (len > 0) {
    const ssize_t n = write(fd, bytes, static_cast<size_t>(len));
    if (n < 0) {
      if (errno == EINTR) continue;
      return;
    }
    bytes += n;
    len -= static_cast<int>(n);
  }
}

void WriteText(int fd, const char* text) { WriteAll(fd, text, static_cast<int>(std::strlen(text))); }

bool TtyHasColours(const Tty& t) { return t.depth != ColourDepth::None; }

bool OpenTty(Tty& t, int inFd, int outFd, const char* termName) {
  if (t.open) return true;
  t = Tty{};
  t.inFd = inFd;
  t.outFd = outFd;
  t.trouble = TtyTrouble::NotATerminal;
  if (tcgetattr(inFd, &t.shellModes) != 0) return false;
  t.trouble = TtyTrouble::NoType;
  if (termName == nullptr) termName = std::getenv("TERM");
  if (termName == nullptr || *termName == '\0') return false;
  std::snprintf(t.termName, sizeof t.termName, "%s", termName);
  t.trouble = TtyTrouble::NotATerminal;

  const int outDup = dup(outFd);
  const int inDup = dup(inFd);
  FILE* out = outDup >= 0 ? fdopen(outDup, "w") : nullptr;
  FILE* in = inDup >= 0 ? fdopen(inDup, "r") : nullptr;
  if (out == nullptr || in == nullptr) {
    if (out != nullptr)
      std::fclose(out);
    else if (outDup >= 0)
      close(outDup);
    if (in != nullptr)
      std::fclose(in);
    else if (inDup >= 0)
      close(inDup);
    return false;
  }
  use_tioctl(TRUE);  // the window size from the terminal, not from LINES/COLUMNS
  t.trouble = TtyTrouble::NoFullScreen;
  t.scr = newterm(t.termName, out, in);
  if (t.scr == nullptr || !HasCapability("cup")) {
    if (t.scr != nullptr) {
      endwin();
      delscreen(t.scr);
    }
    std::fclose(out);
    std::fclose(in);
    tcsetattr(inFd, TCSANOW, &t.shellModes);
    t.scr = nullptr;
    return false;
  }
  t.outFile = out;
  t.inFile = in;
  set_term(t.scr);
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, FALSE);  // keys are decoded here, not by ncurses
  leaveok(stdscr, FALSE);
  scrollok(stdscr, FALSE);
  idlok(stdscr, FALSE);
  RawModes(inFd);
  def_prog_mode();

  FindLocalGlyphs(t);
  t.linuxConsole = StartsWith(t.termName, "linux");
  t.alternateScreen = HasCapability("smcup");
  t.decoder.flavour = FlavourOfTerm(t.termName);
  t.mouse = HasCapability("kmous") || XtermLike(t.termName);
  t.cursorShapes = !t.linuxConsole && (HasCapability("Ss") || XtermLike(t.termName));
  SetUpColours(t);
  t.rows = LINES;
  t.cols = COLS;
  t.open = true;
  t.trouble = TtyTrouble::None;

  erase();
  refresh();
  // Leaving and re-entering program mode once makes ncurses gather each
  // update into one write instead of one write per cursor movement, which
  // halves the time a page change takes to reach the terminal.
  endwin();
  refresh();
  if (t.mouse) WriteText(outFd, kMouseOn);
  WriteText(outFd, kPasteOn);
  return true;
}

void CloseTty(Tty& t, LastScreen last) {
  if (!t.open) return;
  // Without an alternate screen the program's screen is the shell's: once
  // shown complete it stays as it is, and only the cursor goes where the
  // screen written anew would have left it.
  if (last != LastScreen::Gone && !t.alternateScreen) PresentTty(t);
  const bool inPlace = last != LastScreen::Gone && !t.alternateScreen && t.shadowValid && !t.notice;
  std::string cursor;
  if (inPlace) {
    const int lines = pc::ScreenLines();
    const int row = last == LastScreen::ReportBelow || pc::M.cursorRow >= lines ? lines - 1 : pc::M.cursorRow;
    if (const char* move = tiparm(tigetstr("cup"), row, 0); move != nullptr) cursor = move;
    if (last == LastScreen::ReportBelow) cursor += "\r\n";
  }
  t.open = false;
  set_term(t.scr);
  if (t.mouse) WriteText(t.outFd, kMouseOff);
  WriteText(t.outFd, kPasteOff);
  if (t.cursorShapes) WriteText(t.outFd, kCursorDefault);
  if (t.linuxConsole) WriteText(t.outFd, kLinuxBellDefault);
  attrset(A_NORMAL);
  curs_set(1);
  endwin();
  delscreen(t.scr);
  t.scr = nullptr;
  std::fclose(static_cast<FILE*>(t.outFile));
  std::fclose(static_cast<FILE*>(t.inFile));
  t.outFile = t.inFile = nullptr;
  tcsetattr(t.inFd, TCSADRAIN, &t.shellModes);
  if (inPlace)
    WriteText(t.outFd, cursor.c_str());
  else if (last != LastScreen::Gone)
    WriteLastScreen(t, last);
}

}  // namespace term
