// The last screen, left on the terminal's normal screen at a normal end.
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cwchar>
#include <string>

#include "platform/charset/cp437.h"
#include "platform/terminal/tty.h"
#include "platform/terminal/tty_modes.h"

namespace term {

namespace {

void AppendSgr(std::string& out, const CellStyle& s, ColourDepth depth) {
  out += "\x1b[0";
  if (s.bold) out += ";1";
  if (s.underline) out += ";4";
  if (s.blink) out += ";5";
  if (s.reverse) out += ";7";
  if (s.fg >= 0) out += (s.fg >= 8 && depth == ColourDepth::Sixteen ? ";9" : ";3") + std::to_string(s.fg & 7);
  if (s.bg >= 0) out += ";4" + std::to_string(s.bg & 7);
  out += "m";
}

// The cell's glyph: a board text's character when the terminal shows it
// in one cell, else the PC glyph of its byte.
void AppendGlyph(std::string& out, const Tty& t, uint8_t ch, char32_t glyph) {
  char buf[MB_LEN_MAX];
  std::mbstate_t state{};
  if (glyph != 0 && wcwidth(static_cast<wchar_t>(glyph)) == 1) {
    const size_t n = std::wcrtomb(buf, static_cast<wchar_t>(glyph), &state);
    if (n != static_cast<size_t>(-1)) {
      out.append(buf, n);
      return;
    }
    state = std::mbstate_t{};
  }
  if (t.utf8 || t.localGlyph[ch]) {
    const size_t n = std::wcrtomb(buf, static_cast<wchar_t>(charset::kCp437Glyph[ch]), &state);
    if (n != static_cast<size_t>(-1)) {
      out.append(buf, n);
      return;
    }
  }
  out += charset::Cp437StandIn(ch);
}

}  // namespace

// The PC's screen stays when a program ends, and the next prompt comes at
// its cursor: the program's last screen (an exit screen, a fatal error's
// message) is written onto the normal screen, and the cursor goes back up
// to the line where the program left it; before a report, to the start of
// a fresh line below the screen instead.
void WriteLastScreen(const Tty& t, LastScreen last) {
  const int lines = pc::ScreenLines();
  if (t.cols < pc::Columns()) return;
  const bool monochrome = pc::M.mode == 7;
  std::string out;
  for (int row = 0; row < lines; ++row) {
    const uint8_t* cells = pc::M.video + row * pc::RowBytes();
    int lastAttr = -1;
    for (int col = 0; col < pc::Columns(); ++col) {
      const uint8_t ch = cells[col * 2];
      const uint8_t attr = cells[col * 2 + 1];
      const CellStyle s = StyleForAttribute(attr, monochrome, t.depth);
      if (attr != lastAttr) AppendSgr(out, s, t.depth);
      lastAttr = attr;
      const char32_t glyph = pc::M.glyphs[row * pc::Columns() + col];
      AppendGlyph(out, t, s.invisible ? ' ' : ch, s.invisible ? 0 : glyph);
    }
    out += "\x1b[0m";
    if (row + 1 < lines) out += "\r\n";
  }
  if (last == LastScreen::ReportBelow) {
    out += "\r\n";
    WriteAll(t.outFd, out.data(), static_cast<int>(out.size()));
    return;
  }
  const int row = pc::M.cursorRow < lines ? pc::M.cursorRow : lines - 1;
  if (lines - 1 - row > 0) out += "\x1b[" + std::to_string(lines - 1 - row) + "A";
  out += "\r";
  WriteAll(t.outFd, out.data(), static_cast<int>(out.size()));
}

}  // namespace term
