// Video memory and the BIOS video service.
#include <algorithm>
#include <cstring>

#include "platform/pc/machine_state.h"
#include "platform/pc/pc.h"

namespace pc {

namespace {

constexpr uint32_t kMonoBase = 0xB0000;
constexpr uint32_t kColourBase = 0xB8000;

bool HasEga() { return M.config.adapter == Adapter::Ega || M.config.adapter == Adapter::Vga; }
bool HasVga() { return M.config.adapter == Adapter::Vga; }

// The index into video memory of segment:offset, or -1 outside the text
// memory of the current mode: the 64 KB of its own segment (B000h or
// B800h), which a wide screen needs; reached through other segments, the
// PC's 32 KB of monochrome memory end where the colour memory begins.
int VideoIndex(uint16_t segment, uint16_t offset) {
  const uint16_t own = M.mode == 7 ? kMonoSegment : kColourSegment;
  if (segment == own) return offset;
  const uint32_t linear = uint32_t{segment} * 16 + offset;
  const uint32_t base = M.mode == 7 ? kMonoBase : kColourBase;
  const uint32_t size = M.mode == 7 ? kColourBase - kMonoBase : static_cast<uint32_t>(kVideoBytes);
  if (linear < base || linear - base >= size) return -1;
  return static_cast<int>(linear - base);
}

}  // namespace

namespace detail {

int TextModeLines() {
  const int t = M.config.terminalLines;
  return t > 0 && t < 25 ? 24 : 25;
}

int TerminalColumns() {
  const int c = M.config.terminalColumns;
  return c < kColumns ? kColumns : c > kMaxColumns ? kMaxColumns : c;
}

}  // namespace detail

namespace {

// A mode set: the adapter's own text modes only (2 and 3 in colour, 7 on a
// monochrome display); anything else leaves the machine as it is.
void SetMode(uint8_t al) {
  const uint8_t mode = al & 0x7F;
  const bool fits = M.config.monochrome ? mode == 7 : (mode == 2 || mode == 3);
  if (!fits) return;
  M.mode = mode;
  M.lines = static_cast<uint8_t>(detail::TextModeLines());
  M.smallFont = false;
  if ((al & 0x80) == 0) detail::BlankScreen(0x07);
  M.cursorCol = M.cursorRow = 0;
  detail::NormalCursorShape();
}

// Character generator functions that load a ROM font and set the line count
// from it: 400 scan lines on a VGA, 350 on an EGA; on a terminal, its lines.
void LoadRomFont(uint8_t al) {
  if (!HasEga()) return;
  const int scanLines = HasVga() ? 400 : 350;
  int height = 0;
  switch (al & 0x0F) {
    case 0x01:
      height = 14;
      break;
    case 0x02:
      height = 8;
      break;
    case 0x04:
      if (!HasVga()) return;  // the 8x16 font came with the VGA
      height = 16;
      break;
    default:
      return;
  }
  int lines = scanLines / height;
  M.smallFont = height == 8;
  if (M.config.terminalLines > 0) {
    // A terminal's lines: all of them with the 8x8 font, never fewer than
    // the text mode's.
    lines = detail::TextModeLines();
    if (height == 8 && M.config.terminalLines > lines) lines = M.config.terminalLines;
  }
  if (lines > kMaxLines) lines = kMaxLines;
  M.lines = static_cast<uint8_t>(lines);
  if (M.cursorRow >= M.lines) M.cursorRow = static_cast<uint8_t>(M.lines - 1);
}

}  // namespace

namespace detail {

void NormalCursorShape() {
  if (M.mode == 7) {
    M.cursorStart = 12;
    M.cursorEnd = 13;
  } else {
    M.cursorStart = 6;
    M.cursorEnd = 7;
  }
}

void BlankScreen(uint8_t attr) {
  for (int i = 0; i < kMaxLines * kMaxColumns; ++i) {
    M.video[i * 2] = ' ';
    M.video[i * 2 + 1] = attr;
    M.glyphs[i] = 0;
  }
}

}  // namespace detail

uint8_t Peek(uint16_t segment, uint16_t offset) {
  const int i = VideoIndex(segment, offset);
  return i < 0 ? 0xFF : M.video[i];
}

void Poke(uint16_t segment, uint16_t offset, uint8_t value) {
  const int i = VideoIndex(segment, offset);
  if (i < 0) return;
  M.video[i] = value;
  if (i % 2 == 0) M.glyphs[i / 2] = 0;
}

char32_t PeekGlyph(uint16_t segment, uint16_t offset) {
  const int i = VideoIndex(segment, offset);
  return i < 0 || i % 2 != 0 ? 0 : M.glyphs[i / 2];
}

void PokeGlyph(uint16_t segment, uint16_t offset, char32_t glyph) {
  const int i = VideoIndex(segment, offset);
  if (i >= 0 && i % 2 == 0) M.glyphs[i / 2] = glyph;
}

char32_t CellGlyph(int col, int line) { return M.glyphs[(line - 1) * M.columns + (col - 1)]; }

void PokeCells(uint16_t segment, uint16_t offset, std::string_view text, uint8_t attr) {
  const int first = VideoIndex(segment, offset);
  const size_t bytes = text.size() * 2;
  if (first < 0 || uint32_t{offset} + bytes > 0x10000 ||
      static_cast<size_t>(first) + bytes > static_cast<size_t>(kVideoBytes)) {
    // Runs off the text memory, or wraps at the segment's end: byte by byte.
    for (const char c : text) {
      Poke(segment, offset, static_cast<uint8_t>(c));
      Poke(segment, static_cast<uint16_t>(offset + 1), attr);
      offset = static_cast<uint16_t>(offset + 2);
    }
    return;
  }
  uint8_t* cell = M.video + first;
  std::fill_n(M.glyphs + first / 2, text.size(), char32_t{0});
  for (const char c : text) {
    cell[0] = static_cast<uint8_t>(c);
    cell[1] = attr;
    cell += 2;
  }
}

uint8_t CellChar(int col, int line) { return M.video[(line - 1) * RowBytes() + (col - 1) * 2]; }
uint8_t CellAttr(int col, int line) { return M.video[(line - 1) * RowBytes() + (col - 1) * 2 + 1]; }

int ScreenLines() { return M.lines; }
int Columns() { return M.columns; }

void ResizeTerminal(int lines, int columns) {
  M.config.terminalLines = lines;
  M.config.terminalColumns = columns;
  bool changed = false;
  if (lines > 25 && !HasVga()) {
    M.config.adapter = Adapter::Vga;
    changed = true;
  }
  const int wide = detail::TerminalColumns();
  int shown = detail::TextModeLines();
  if (M.smallFont && lines > shown) shown = lines < kMaxLines ? lines : kMaxLines;
  if (wide == M.columns && shown == M.lines && !changed) return;
  M.columns = static_cast<uint8_t>(wide);
  M.lines = static_cast<uint8_t>(shown);
  M.resized = true;
  detail::BlankScreen(0x07);
  if (M.cursorRow >= M.lines) M.cursorRow = static_cast<uint8_t>(M.lines - 1);
  if (M.cursorCol >= M.columns) M.cursorCol = static_cast<uint8_t>(M.columns - 1);
  detail::ClampMouse();
}

bool TakeResize() {
  const bool resized = M.resized;
  M.resized = false;
  return resized;
}

uint8_t PortIn(uint16_t port) {
  const uint16_t crtStatus = M.mode == 7 ? 0x3BA : 0x3DA;
  if (port == crtStatus) return 0x09;  // vertical retrace, display off
  return 0xFF;
}

void VideoInterrupt(Registers& r) {
  switch (r.Ah()) {
    case 0x00:
      SetMode(r.Al());
      return;
    case 0x01:
      M.cursorStart = static_cast<uint8_t>(r.cx >> 8);
      M.cursorEnd = static_cast<uint8_t>(r.cx & 0xFF);
      return;
    case 0x02:
      M.cursorRow = static_cast<uint8_t>(r.dx >> 8);
      M.cursorCol = static_cast<uint8_t>(r.dx & 0xFF);
      return;
    case 0x03:
      r.dx = static_cast<uint16_t>((M.cursorRow << 8) | M.cursorCol);
      r.cx = static_cast<uint16_t>((M.cursorStart << 8) | M.cursorEnd);
      return;
    case 0x0F:
      r.ax = static_cast<uint16_t>((M.columns << 8) | M.mode);
      r.bx &= 0x00FF;  // display page 0
      return;
    case 0x11:
      if ((r.Al() & 0xF0) == 0x10 || (r.Al() & 0xF0) == 0x00) LoadRomFont(r.Al());
      return;
    case 0x12:
      if (r.Bl() == 0x10 && HasEga()) {
        // BH 1 on a monochrome display, BL 3: 256 KB of display memory;
        // CX the feature bits and switch settings.
        r.bx = static_cast<uint16_t>(((M.mode == 7 ? 1 : 0) << 8) | 0x03);
        r.cx = 0x0009;
      } else if (r.Bl() == 0x32 && HasVga()) {
        r.ax = static_cast<uint16_t>((r.ax & 0xFF00) | 0x12);
      }
      return;
    case 0x1C:
      if (HasVga()) r.ax = static_cast<uint16_t>((r.ax & 0xFF00) | 0x1C);
      return;
    default:
      return;
  }
}

}  // namespace pc
