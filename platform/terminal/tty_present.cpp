// Presenting the machine's screen on the terminal.
#include <curses.h>
#include <sys/ioctl.h>

#include <cstdio>
#include <cwchar>

#include "platform/charset/code_page.h"
#include "platform/charset/cp437.h"
#include "platform/terminal/tty.h"
#include "platform/terminal/tty_colours.h"
#include "platform/terminal/tty_modes.h"

namespace term {

volatile sig_atomic_t resizePending = 0;

namespace {

// The character a board text put in a cell, when the terminal can show it
// in one cell; 0 otherwise (the cell's PC glyph then stands in).
wchar_t BoardGlyph(char32_t glyph) {
  if (glyph == 0) return 0;
  const auto w = static_cast<wchar_t>(glyph);
  if (wcwidth(w) == 1) return w;
  return wcwidth(static_cast<wchar_t>(charset::kReplacementMark)) == 1
             ? static_cast<wchar_t>(charset::kReplacementMark)
             : 0;
}

// The cell's glyph in ncurses' terms, with attributes and colour pair.
void Glyph(const Tty& t, uint8_t ch, char32_t glyph, attr_t attrs, short pair, cchar_t& cc) {
  wchar_t w[CCHARW_MAX + 1] = {static_cast<wchar_t>(charset::kCp437Glyph[ch]), 0};
  if (const wchar_t board = BoardGlyph(glyph); board != 0) {
    w[0] = board;
    setcchar(&cc, w, attrs, pair, nullptr);
    return;
  }
  if (t.utf8 || t.localGlyph[ch]) {
    setcchar(&cc, w, attrs, pair, nullptr);
    return;
  }
  if (const char acs = charset::Cp437LineDrawing(ch); acs != 0) {
    attr_t acsAttrs = 0;
    short acsPair = 0;
    getcchar(NCURSES_WACS(acs), w, &acsAttrs, &acsPair, nullptr);
    setcchar(&cc, w, attrs | (acsAttrs & A_ALTCHARSET), pair, nullptr);
    return;
  }
  w[0] = static_cast<wchar_t>(charset::Cp437StandIn(ch));
  setcchar(&cc, w, attrs, pair, nullptr);
}

void DrawCell(const Tty& t, int row, int col, uint8_t ch, char32_t glyph, uint8_t attr, bool monochrome) {
  const CellStyle s = StyleForAttribute(attr, monochrome, t.depth);
  attr_t a = A_NORMAL;
  if (s.bold) a |= A_BOLD;
  if (s.blink) a |= A_BLINK;
  if (s.underline) a |= A_UNDERLINE;
  if (s.reverse) a |= A_REVERSE;
  const PairChoice p = PairFor(s.fg, s.bg, t.depth, t.fewPairs);
  if (p.reverse) a |= A_REVERSE;
  if (s.invisible) {
    ch = ' ';
    a = A_NORMAL;
  }
  cchar_t cc{};
  Glyph(t, ch, s.invisible ? 0 : glyph, a, p.pair, cc);
  mvwadd_wch(stdscr, row, col, &cc);
}

// 0 hidden, 1 underline, 2 block. The kit hides the cursor with a start
// line below the end line (or the BIOS's disable bit); a cursor of three
// lines or more is the half block.
int CursorShape() {
  const int start = pc::M.cursorStart;
  const int end = pc::M.cursorEnd;
  if ((start & 0x20) != 0 || (start & 0x1F) > (end & 0x1F)) return 0;
  return (end & 0x1F) - (start & 0x1F) >= 2 ? 2 : 1;
}

// The cursor's shape where it can be seen on a screen of `lines` lines.
int VisibleShape(int lines) {
  if (pc::M.cursorRow >= lines || pc::M.cursorCol >= pc::Columns()) return 0;
  return CursorShape();
}

void ShowNotice(Tty& t, int lines) {
  if (t.notice && t.shownLines == lines) return;
  erase();
  char text[96];
  std::snprintf(text, sizeof text, "Terminal too small: %d columns x %d lines needed", pc::Columns(), lines);
  mvaddnstr(0, 0, text, t.cols);
  mvaddnstr(1, 0, "Esc or Ctrl-C quits", t.cols);
  if (t.shownShape != 0) curs_set(0);
  t.shownShape = 0;
  t.notice = true;
  t.shownLines = lines;
  t.shadowValid = false;
  refresh();
}

}  // namespace

void ResizeTty(Tty& t) {
  if (!t.open) return;
  set_term(t.scr);
  winsize ws{};
  if (ioctl(t.outFd, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0)
    resizeterm(ws.ws_row, ws.ws_col);
  t.rows = LINES;
  t.cols = COLS;
  // The machine follows; the program lays its screen out again when it
  // takes the resize from its keys.
  if (t.rows != pc::M.config.terminalLines || t.cols != pc::M.config.terminalColumns)
    pc::ResizeTerminal(t.rows, t.cols);
  clearok(curscr, TRUE);
  erase();
  t.shadowValid = false;
  t.notice = false;
  t.shownShape = -1;
}

void PresentTty(Tty& t) {
  if (!t.open) return;
  set_term(t.scr);
  if (resizePending != 0) {
    resizePending = 0;
    ResizeTty(t);
  }
  const int lines = pc::ScreenLines();
  if (t.cols < pc::Columns() || t.rows < lines) {
    ShowNotice(t, lines);
    return;
  }
  if (t.notice || t.shownLines != lines) {
    erase();
    t.shadowValid = false;
    t.notice = false;
  }
  t.shownLines = lines;
  const bool full = !t.shadowValid;
  if (full) ++t.stats.fullRepaints;
  const bool monochrome = pc::M.mode == 7;
  for (int row = 0; row < lines; ++row) {
    const uint8_t* cells = pc::M.video + row * pc::RowBytes();
    const char32_t* glyphs = pc::M.glyphs + row * pc::Columns();
    uint8_t* shown = t.shadow + row * pc::RowBytes();
    char32_t* shownGlyphs = t.shadowGlyphs + row * pc::Columns();
    for (int col = 0; col < pc::Columns(); ++col) {
      const uint8_t ch = cells[col * 2];
      const uint8_t attr = cells[col * 2 + 1];
      if (!full && shown[col * 2] == ch && shown[col * 2 + 1] == attr && shownGlyphs[col] == glyphs[col])
        continue;
      DrawCell(t, row, col, ch, glyphs[col], attr, monochrome);
      shown[col * 2] = ch;
      shown[col * 2 + 1] = attr;
      shownGlyphs[col] = glyphs[col];
      ++t.stats.cellsSent;
    }
  }
  t.shadowValid = true;

  const int shape = VisibleShape(lines);
  const bool newShape = shape != t.shownShape;
  if (newShape) {
    const int visibility = shape == 0 ? 0 : t.cursorShapes ? 1 : shape;
    if (t.shownShape < 0) curs_set(visibility == 0 ? 1 : 0);  // make ncurses send it even if it thinks so
    curs_set(visibility);
  }
  if (shape != 0) wmove(stdscr, pc::M.cursorRow, pc::M.cursorCol);
  wnoutrefresh(stdscr);
  doupdate();
  if (newShape) {
    t.shownShape = shape;
    // The shape itself, after ncurses has written its part; blinking, as
    // on the PC.
    if (t.cursorShapes && shape != 0) WriteText(t.outFd, shape == 2 ? "\x1b[1 q" : "\x1b[3 q");
  }
  ++t.stats.presents;
  t.lastPresent = TtyNow(t);
}

void PresentTtyPaced(Tty& t) {
  const bool presented = t.lastPresent.tv_sec != 0 || t.lastPresent.tv_nsec != 0;
  if (presented && TtyElapsedMs(t, t.lastPresent) < kFrameMs) return;
  PresentTty(t);
}

}  // namespace term
