// Screen output: the adapter's detection and the writers of texts, runs and
// rectangles.
#include "console/screen_output.h"

#include <algorithm>
#include <string>

#include "platform/charset/cp437.h"
#include "platform/pc/pc.h"

namespace {

uint16_t CellOffset(const Console& console, uint8_t col, uint8_t row) {
  return static_cast<uint16_t>(console.WriteOffset + (row - 1) * console.ScreenColumns * 2 + (col - 1) * 2);
}

// On a CGA (SnowCheck set) a cell is stored only during a retrace, so that
// no snow shows: at once in a vertical retrace, else at the start of the next
// horizontal one. A horizontal retrace comes every few microseconds; the
// bound keeps a status port that never changes from holding the writer.
constexpr int kRetraceReads = 1000;
constexpr uint8_t kHorizontalRetrace = 0x01;
constexpr uint8_t kVerticalRetrace = 0x08;

// In the vertical retrace the display is off: writes cause no snow.
bool InVerticalRetrace() { return (pc::PortIn(pc::kCrtStatusPort) & kVerticalRetrace) != 0; }

void WaitForRetrace(const Console& console) {
  if (console.SnowCheck == 0) return;
  if (InVerticalRetrace()) return;
  int reads = 0;
  while ((pc::PortIn(pc::kCrtStatusPort) & kHorizontalRetrace) != 0 && ++reads < kRetraceReads) {
  }
  while ((pc::PortIn(pc::kCrtStatusPort) & kHorizontalRetrace) == 0 && ++reads < kRetraceReads) {
  }
}

void StoreByte(const Console& console, uint16_t offset, uint8_t value) {
  pc::Poke(console.WriteSegment, offset, value);
}

// The longest text the coloured writers pass on: a row of the screen.
std::string_view Cut(const Console& console, std::string_view text) {
  return text.substr(0, console.ScreenColumns);
}

}  // namespace

uint8_t CurrentVideoMode() {
  pc::Registers r;
  r.ax = 0x0F00;
  pc::VideoInterrupt(r);
  return r.Al();
}

uint8_t CurrentColumns() {
  pc::Registers r;
  r.ax = 0x0F00;
  pc::VideoInterrupt(r);
  return r.Ah();
}

bool HasEgaOrBetter() {
  pc::Registers vgaState;
  vgaState.ax = 0x1C00;
  vgaState.cx = 0x0007;
  pc::VideoInterrupt(vgaState);
  if (vgaState.Al() == 0x1C) return true;

  pc::Registers vgaAddressing;
  vgaAddressing.ax = 0x1200;
  vgaAddressing.bx = 0x0032;
  pc::VideoInterrupt(vgaAddressing);
  if (vgaAddressing.Al() == 0x12) return true;

  pc::Registers egaInfo;
  egaInfo.ax = 0x1200;
  egaInfo.bx = 0x0010;
  egaInfo.cx = 0xFFFF;
  pc::VideoInterrupt(egaInfo);
  return egaInfo.cx != 0xFFFF;
}

void DetectVideo(Console& console) {
  if (CurrentVideoMode() == 7) {
    console.VideoSegment = pc::kMonoSegment;
    console.SnowCheck = 0;
  } else {
    console.VideoSegment = pc::kColourSegment;
    console.SnowCheck = HasEgaOrBetter() ? 0 : 1;
  }
  console.WriteSegment = console.VideoSegment;
  console.WriteOffset = 0;
  console.ScreenColumns = CurrentColumns();
}

void ShowScreenNow() { pc::PresentPaced(); }

void ScreenOutputInit(Console& console) {
  DetectVideo(console);
  console.GrowDelay = 200;
}

bool IsColourScreen(const Console& console) { return console.VideoSegment == pc::kColourSegment; }

uint8_t ColourAttribute(uint8_t fg, uint8_t bg) { return static_cast<uint8_t>((bg * 16) | fg); }

uint8_t HighlightAttribute(const Console& console, uint8_t fg, uint8_t bg) {
  constexpr uint8_t kReverseVideo = 0x70;
  return IsColourScreen(console) ? ColourAttribute(fg, bg) : kReverseVideo;
}

CharRunText CharRun(uint8_t count, char ch) {
  CharRunText run{};
  run.len = count > 80 ? 1 : count;
  for (int i = 0; i < run.len; ++i) run.ch[i] = ch;
  return run;
}

void PutTextAttr(const Console& console, uint8_t col, uint8_t row, uint8_t attr, std::string_view text) {
  uint16_t offset = CellOffset(console, col, row);
  // A run begun in the vertical retrace goes in at once, as one with no
  // snow check does; else cell by cell between horizontal retraces.
  if (console.SnowCheck == 0 || InVerticalRetrace()) {
    pc::PokeCells(console.WriteSegment, offset, text, attr);
    return;
  }
  for (const char c : text) {
    WaitForRetrace(console);
    StoreByte(console, offset, static_cast<uint8_t>(c));
    StoreByte(console, static_cast<uint16_t>(offset + 1), attr);
    offset = static_cast<uint16_t>(offset + 2);
  }
}

void PutBoardText(const Console& console, uint8_t col, uint8_t row, uint8_t attr, std::string_view text) {
  const charset::CodePage* page = console.TextPage;
  if (page == nullptr || page->Id() == charset::CodePageId::Cp437) {
    PutTextAttr(console, col, row, attr, text);
    return;
  }
  text = text.substr(0, static_cast<size_t>(std::max(0, console.ScreenColumns + 1 - col)));
  PutBoardCells(console, col, row, attr, text, static_cast<int>(text.size()));
}

void PutBoardCells(const Console& console, uint8_t col, uint8_t row, uint8_t attr, std::string_view text,
                   int cellCount) {
  const charset::CodePage* page = console.TextPage;
  const auto wanted = static_cast<size_t>(std::max(0, cellCount));
  if (page == nullptr || page->Id() == charset::CodePageId::Cp437) {
    std::string shown(text.substr(0, wanted));
    shown.resize(wanted, ' ');
    PutTextAttr(console, col, row, attr, shown);
    return;
  }
  uint16_t offset = CellOffset(console, col, row);
  size_t cells = 0;
  char32_t c = 0;
  for (size_t i = 0; i < text.size() && cells < wanted; ++cells) {
    const size_t n = page->Decode(text, i, c);
    // The cell's byte: the list's own, or for a UTF-8 sequence the PC
    // character of it ("?" where the PC has none).
    uint8_t byte = static_cast<uint8_t>(text[i]);
    if (n > 1 || (page->MultiByte() && byte >= 0x80)) {
      const int pcChar = charset::Cp437FromUnicode(c);
      byte = pcChar < 0 ? '?' : static_cast<uint8_t>(pcChar);
    }
    WaitForRetrace(console);
    StoreByte(console, offset, byte);
    StoreByte(console, static_cast<uint16_t>(offset + 1), attr);
    if (c != charset::kCp437Glyph[byte]) pc::PokeGlyph(console.WriteSegment, offset, c);
    offset = static_cast<uint16_t>(offset + 2);
    i += n;
  }
  for (; cells < wanted; ++cells) {
    StoreByte(console, offset, ' ');
    StoreByte(console, static_cast<uint16_t>(offset + 1), attr);
    offset = static_cast<uint16_t>(offset + 2);
  }
}

void PutChars(const Console& console, uint8_t col, uint8_t row, std::string_view text) {
  uint16_t offset = CellOffset(console, col, row);
  for (const char c : text) {
    WaitForRetrace(console);
    StoreByte(console, offset, static_cast<uint8_t>(c));
    offset = static_cast<uint16_t>(offset + 2);
  }
}

void PutAttrRun(const Console& console, uint8_t col, uint8_t row, uint8_t attr, uint16_t count) {
  uint16_t offset = static_cast<uint16_t>(CellOffset(console, col, row) + 1);
  for (uint32_t i = 0; i < count; ++i) {
    WaitForRetrace(console);
    StoreByte(console, offset, attr);
    offset = static_cast<uint16_t>(offset + 2);
  }
}

void PutText(const Console& console, uint8_t col, uint8_t row, uint8_t fg, uint8_t bg,
             std::string_view text) {
  PutTextAttr(console, col, row, ColourAttribute(fg, bg), Cut(console, text));
}

void PutCentred(const Console& console, uint8_t row, uint8_t fg, uint8_t bg, std::string_view text) {
  const std::string_view cut = Cut(console, text);
  const auto col = static_cast<uint8_t>(40 - static_cast<int>(cut.size()) / 2);
  PutTextAttr(console, col, row, ColourAttribute(fg, bg), cut);
}

void PutVertical(const Console& console, uint8_t col, int16_t row, uint8_t fg, uint8_t bg,
                 std::string_view text) {
  std::string_view cut = Cut(console, text);
  // Ends on row 25 at the latest, whatever the number of screen rows.
  const int room = 26 - row;
  if (static_cast<int>(cut.size()) > room) cut = cut.substr(0, room < 0 ? 0 : static_cast<size_t>(room));
  const uint8_t attr = ColourAttribute(fg, bg);
  for (size_t i = 0; i < cut.size(); ++i)
    PutTextAttr(console, col, static_cast<uint8_t>(row + static_cast<int>(i)), attr, cut.substr(i, 1));
}

void RecolourRect(const Console& console, uint8_t col1, uint8_t row1, uint8_t col2, uint8_t row2, uint8_t fg,
                  uint8_t bg) {
  const uint8_t attr = ColourAttribute(fg, bg);
  const auto count = static_cast<uint16_t>((col2 - col1 + 1) & 0xFF);
  for (int row = row1; row <= row2; ++row) PutAttrRun(console, col1, static_cast<uint8_t>(row), attr, count);
}

void BlankRect(const Console& console, int16_t col1, int16_t row1, int16_t col2, int16_t row2, uint8_t fg,
               uint8_t bg) {
  if (col2 > console.ScreenColumns) col2 = console.ScreenColumns;
  const uint8_t attr = ColourAttribute(fg, bg);
  // A run of at most 80 blanks at a time: CharRun gives no longer one.
  for (int row = row1; row <= row2; ++row)
    for (int col = col1; col <= col2 || (col == col1 && col2 < col1); col += 80) {
      const int count = std::min(col2 - col + 1, 80);
      PutTextAttr(console, static_cast<uint8_t>(col), static_cast<uint8_t>(row), attr,
                  CharRun(static_cast<uint8_t>(count), ' ').View());
    }
}

void PutLine(const Console& console, uint8_t row, uint8_t fg, uint8_t bg, std::string_view text) {
  const std::string_view cut = Cut(console, text);
  PutTextAttr(console, 1, row, ColourAttribute(fg, bg), cut);
  if (static_cast<int>(cut.size()) < console.ScreenColumns)
    BlankRect(console, static_cast<int16_t>(cut.size() + 1), row, console.ScreenColumns, row, fg, bg);
}
