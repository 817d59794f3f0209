#pragma once
// The PC as the console toolkit sees it: text-mode video memory, the BIOS
// video service, the keyboard buffer, the mouse driver, the speaker and a
// delay. The machine is in memory; a Backend (the real terminal, or nothing
// in tests) presents it and feeds it input.
#include <cstdint>
#include <string_view>

namespace pc {

// The PC's own columns, the fewest a terminal gives the machine; a row of
// them is kRowBytes long. A wider terminal gives every column it has, up to
// kMaxColumns, and a row of Columns() cells is RowBytes() long.
constexpr int kColumns = 80;
constexpr int kMaxColumns = 255;
constexpr int kMaxLines = 100;
constexpr int kRowBytes = kColumns * 2;
constexpr uint16_t kColourSegment = 0xB800;
constexpr uint16_t kMonoSegment = 0xB000;
constexpr int kVideoBytes = 0x10000;  // one 64 KB segment of text memory
static_assert(kMaxColumns * kMaxLines * 2 <= kVideoBytes);

enum class Adapter : uint8_t { Mda, Cga, Ega, Vga };

struct MachineConfig {
  Adapter adapter = Adapter::Vga;  // Mda: monochrome, mode 7
  bool mousePresent = true;
  // An EGA or VGA driving a monochrome display: mode 7 at B000h, with the
  // probes and fonts of its adapter. An Mda is always monochrome, a Cga never.
  bool monochrome = false;
  // The lines of the terminal the machine is shown on; 0: none, a PC's own
  // screen. On a terminal the text modes have 25 lines (24 on a terminal of
  // 24) and the 8x8 font gives every line the terminal has, up to kMaxLines;
  // on a PC's own screen the 8x8 font gives 43 lines on an EGA, 50 on a VGA.
  int terminalLines = 0;
  // The columns of that terminal; the machine has all of them, at least 80
  // and at most kMaxColumns. 0: a PC's own 80.
  int terminalColumns = 0;
};

// The real device under the machine. Present shows what changed; WaitInput
// blocks until input arrives (timeoutMs < 0: without limit; 0: only looks)
// and feeds it into the machine with the Push and Mouse calls below; it
// returns whether anything arrived.
struct Backend {
  virtual ~Backend() = default;
  virtual void Present() = 0;
  // Presents unless the last present was less than a frame ago.
  virtual void PresentPaced() { Present(); }
  virtual bool WaitInput(int timeoutMs) = 0;
  virtual void Tone(uint16_t hz) = 0;  // 0: off
  virtual void Sleep(int ms) = 0;
};

// Thrown by the in-memory machine when a program waits for input and the
// test's script is used up.
struct InputExhausted {};

struct Registers {
  uint16_t ax = 0, bx = 0, cx = 0, dx = 0;
  uint8_t Al() const { return static_cast<uint8_t>(ax & 0xFF); }
  uint8_t Ah() const { return static_cast<uint8_t>(ax >> 8); }
  uint8_t Bl() const { return static_cast<uint8_t>(bx & 0xFF); }
};

// The machine's state: one record, reset by Reset.
struct Machine {
  MachineConfig config;
  uint8_t video[kVideoBytes];
  // The character each cell of the text memory (its byte at twice the
  // index) shows when a text of the board's code page was put there; 0: the
  // PC glyph of its byte. Every other store into a cell clears it.
  char32_t glyphs[kVideoBytes / 2];
  // The code page typed characters are given in (a charset::CodePageId),
  // as a keyboard driver's code page: 0 the PC's own, 437.
  uint8_t keyboardCodePage;
  uint8_t mode;                  // 3 colour text, 7 monochrome text
  uint8_t lines;                 // 25, 43 or 50 (28: the 8x14 font on a VGA)
  uint8_t columns;               // 80, or a wider terminal's columns
  bool smallFont;                // the 8x8 font is loaded: every line there is
  uint8_t cursorCol, cursorRow;  // 0-based
  uint8_t cursorStart, cursorEnd;
  uint8_t textAttr;   // the console's text colour
  uint8_t keys[256];  // keyboard buffer of BIOS key bytes (0 before a scan code)
  int keyHead, keyCount;
  // mouse driver
  int mouseX, mouseY;  // pixels
  uint8_t buttons;     // bit 0 left, bit 1 right
  uint8_t seenDown;    // a press fn 3 has reported since it went down
  uint8_t pendingUp;   // a release held back until the press was seen
  uint16_t presses[2];
  int wheel;          // wheel notches since the last read: below 0 up, above 0 down
  bool wheelReports;  // function 11h was called: function 3 reports the wheel in BH
  uint16_t toneHz;
  int tones;             // tones started so far (beeps)
  uint64_t clockMs;      // time spent in Delay
  uint64_t inputSerial;  // counts arrivals of input
  bool resized;          // the screen's size or adapter changed; not yet taken
};
extern Machine M;

void Reset(const MachineConfig& config);
void SetBackend(Backend* backend);  // null: the in-memory machine
Backend* CurrentBackend();

// Video memory: the byte at segment:offset, addressed as the PC does
// (segment x 16 + offset). The text memory of the current mode is the 64 KB
// of segment B000h (mode 7) or B800h (colour modes), of which a monochrome
// mode's first 32 KB alone are reached through another segment; a write
// elsewhere is lost and a read there gives FFh.
uint8_t Peek(uint16_t segment, uint16_t offset);
void Poke(uint16_t segment, uint16_t offset, uint8_t value);
// Stores each byte of text with attr after it from segment:offset on, as
// Poke would one byte at a time.
void PokeCells(uint16_t segment, uint16_t offset, std::string_view text, uint8_t attr);
// Cells of the visible screen, column and line from 1.
uint8_t CellChar(int col, int line);
// The character a text of the board's code page gave the cell at
// segment:offset (the offset of its character byte), or 0; PokeGlyph sets
// it after the cell's byte is stored.
char32_t PeekGlyph(uint16_t segment, uint16_t offset);
void PokeGlyph(uint16_t segment, uint16_t offset, char32_t glyph);
char32_t CellGlyph(int col, int line);
uint8_t CellAttr(int col, int line);

// The BIOS video service (interrupt 10h) in the subset the toolkit uses:
// 00h set mode (AL bit 7: keep the screen), 01h cursor shape, 02h/03h cursor
// position, 0Fh mode query, 1111h/1112h/1114h fonts (8x14, 8x8, 8x16), the
// probes 12h BL=10h, 12h BL=32h and 1C00h. The 8x8 font gives 43 lines on an
// EGA and 50 on a VGA (a terminal's lines, MachineConfig::terminalLines); a
// mode set gives 25 lines again (24 on a terminal of 24).
void VideoInterrupt(Registers& r);
int ScreenLines();
int Columns();
inline int RowBytes() { return Columns() * 2; }
// The terminal under the machine changed its size: the columns and lines of
// the text mode in force follow it (its lines with the 8x8 font loaded, else
// the text mode's 25, or 24), the screen is blanked and the cursor kept
// inside it. The mode, font and cursor shape stay. A terminal grown past 25
// lines makes the adapter a VGA, whose big screen it can then hold. When
// the screen's size or the adapter changed, TakeResize says so once.
void ResizeTerminal(int lines, int columns);
bool TakeResize();
// An I/O port read. The CRT status port (3DAh, or 3BAh in mode 7) always
// shows a vertical retrace, so a wait for one costs nothing; other ports FFh.
uint8_t PortIn(uint16_t port);
constexpr uint16_t kCrtStatusPort = 0x3DA;

// The mouse driver (interrupt 33h): functions 0, 3, 4 and 5, and the wheel
// extension: function 11h answers AX 574Dh ("WM") with CX bit 0 set (a
// wheel) and from then on function 3 gives in BH the wheel's notches since
// its last call (signed: below 0 up, above 0 down).
void MouseInterrupt(Registers& r);
uint16_t InterruptVectorOffset(uint8_t vector);  // 0: nothing installed

// Console services. Input from the backend arrives whenever the program
// looks (KeyPressed, mouse functions 3 and 5) or waits; the in-memory
// machine's scripted events arrive only while the program waits (ReadKey,
// WaitForInput), one event per wait.
bool KeyPressed();   // looks for waiting input without blocking
uint8_t ReadKey();   // waits; an extended key comes as 0, then its scan code
void ClearScreen();  // blanks in the text colour, cursor home
// At the cursor in the text colour, every byte as a character; the cursor
// moves on, and past the end of the last line the screen scrolls up.
void WriteChar(uint8_t ch);
void Sound(uint16_t hz);
void NoSound();
void Delay(int ms);  // presents first
// Presents, then blocks until some input arrives; returns at once when input
// arrived while the program last looked (it may not have seen it yet), or
// when a resize waits to be taken (TakeResize).
void WaitForInput();
void Present();
// Presents at most once per frame (some milliseconds): for texts that change
// many times during long work. What it holds back shows with the next
// present, paced or not (every wait and pause presents).
void PresentPaced();

// Scan codes no PC key gives, for a pasted text's beginning and end: the
// characters between them were pasted, not typed.
constexpr uint8_t kPasteBeginScan = 0xFE;
constexpr uint8_t kPasteEndScan = 0xFF;

// Input arriving (from the terminal, or a test).
void PushKey(uint8_t ch);
void PushScan(uint8_t scan);
void MouseMotion(int dxPixels, int dyPixels);
void MouseButton(int button, bool down);  // 0 left, 1 right; others ignored
void MouseWheel(int notches);             // below 0 up, above 0 down

// Scripted input of the in-memory machine: each WaitInput delivers one event.
void QueueKey(uint8_t ch);
void QueueScan(uint8_t scan);
void QueueText(const char* text);  // one key per character
void QueueMouseMove(int dxCells, int dyCells);
void QueueMouseClick(int button);  // press and release as one event
void QueueMouseWheel(int notches);
// Both buttons held through a move, as one event: a drag that gives no
// button code, only the movement.
void QueueMouseDrag(int dxCells, int dyCells);
// The terminal takes a new size when the event's wait comes.
void QueueResize(int lines, int columns);
int QueuedEvents();

}  // namespace pc
