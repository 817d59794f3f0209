// A program for testing the terminal layer in a real terminal emulator.
//
//   terminal_probe keys [big]  shows the key bytes and the mouse state it
//                              receives; big: the 8x8 font first. Commands:
//                              H hide the cursor, B block, N normal, T a tone,
//                              X end with code 7, E a run-time error 101,
//                              S a crash, W a write past the screen's end.
//   terminal_probe grid        every character in every colour pair, 1920
//                              cells a page; any key shows the next page
//   terminal_probe escape      escape sequences and control bytes as text
//   terminal_probe exit        an exit screen, then the end with code 0
//   terminal_probe attrs       texts in the attributes a monochrome display
//                              tells apart, and a blinking colour
//
// With ZUB_PROBE_PID_FILE set, it writes its process id there first.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/dos/dos.h"
#include "platform/exit/program_exit.h"
#include "platform/pc/pc.h"
#include "platform/terminal/terminal.h"

namespace {

uint16_t Segment() { return pc::M.mode == 7 ? pc::kMonoSegment : pc::kColourSegment; }

void PutCell(int col, int line, uint8_t ch, uint8_t attr) {
  const auto off = static_cast<uint16_t>((line - 1) * pc::RowBytes() + (col - 1) * 2);
  pc::Poke(Segment(), off, ch);
  pc::Poke(Segment(), static_cast<uint16_t>(off + 1), attr);
}

void PutLine(int line, std::string_view text, uint8_t attr = 0x07) {
  for (int col = 1; col <= pc::kColumns; ++col)
    PutCell(col, line, col <= static_cast<int>(text.size()) ? static_cast<uint8_t>(text[col - 1]) : ' ',
            attr);
}

pc::Registers Video(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
  pc::Registers r;
  r.ax = ax;
  r.bx = bx;
  r.cx = cx;
  r.dx = dx;
  pc::VideoInterrupt(r);
  return r;
}

pc::Registers Mouse(uint16_t fn, uint16_t bx = 0) {
  pc::Registers r;
  r.ax = fn;
  r.bx = bx;
  pc::MouseInterrupt(r);
  return r;
}

void RunKeys() {
  const bool vga = Video(0x1C00, 0, 7).Al() == 0x1C;
  const bool ega = Video(0x1200, 0x10, 0xFFFF).cx != 0xFFFF;
  if (dos::ParamStr(2) == "big") Video(0x1112);
  const bool mouse = pc::InterruptVectorOffset(0x33) != 0 && Mouse(0).ax != 0;
  if (mouse) Mouse(0x11);  // the wheel's notches in BH of function 3
  std::string log;
  int count = 0;
  bool scanNext = false;  // the byte after a 0 is a scan code, not a command
  int pressesLeft = 0, pressesRight = 0, wheel = 0;
  Video(0x0200, 0, 0, 0x0904);  // the cursor at column 5, line 10
  for (;;) {
    char line[96];
    std::snprintf(line, sizeof line, "PROBE mode=%d lines=%d vga=%d ega=%d mouse=%d", pc::M.mode,
                  pc::ScreenLines(), vga, ega, mouse);
    PutLine(1, line);
    std::snprintf(line, sizeof line, "KEYS n=%d:%s", count, log.c_str());
    PutLine(2, line);
    const pc::Registers m = Mouse(3);
    wheel += static_cast<int8_t>(m.bx >> 8);
    std::snprintf(line, sizeof line, "MOUSE x=%d y=%d b=%d L=%d R=%d W=%d", m.cx, m.dx, m.bx & 0xFF,
                  pressesLeft, pressesRight, wheel);
    PutLine(3, mouse ? line : "MOUSE none");
    PutLine(pc::ScreenLines(), "LAST LINE");
    pc::WaitForInput();
    pc::TakeResize();  // the loop draws every line anew anyway
    while (pc::KeyPressed()) {
      const uint8_t b = pc::ReadKey();
      ++count;
      log += " " + std::to_string(b);
      if (log.size() > 60) log.erase(0, log.find(' ', log.size() - 60));
      const bool command = !scanNext;
      scanNext = command && b == 0;
      if (!command) continue;
      switch (b) {
        case 'H':
          Video(0x0100, 0, 0x0E00);
          break;
        case 'B':
          Video(0x0100, 0, 0x0407);
          break;
        case 'N':
          Video(0x0100, 0, 0x0607);
          break;
        case 'T':
          pc::Sound(880);
          pc::Delay(20);
          pc::NoSound();
          break;
        case 'X':
          EndProgram(7);
        case 'E':
          RuntimeIoError(101);
        case 'S':
          std::raise(SIGSEGV);
          break;
        default:
          break;
      }
    }
    pressesLeft += Mouse(5, 0).bx;
    pressesRight += Mouse(5, 1).bx;
  }
}

constexpr int kGridCells = 24 * pc::kColumns;
constexpr int kGridPages = (256 * 128 + kGridCells - 1) / kGridCells;

void RunGrid() {
  for (int page = 0; page < kGridPages; ++page) {
    for (int k = 0; k < kGridCells; ++k) {
      const int i = page * kGridCells + k;
      const auto ch = static_cast<uint8_t>(i & 0xFF);
      const auto attr = static_cast<uint8_t>((i >> 8) & 0x7F);
      PutCell(k % pc::kColumns + 1, k / pc::kColumns + 1, ch, attr);
    }
    char line[64];
    std::snprintf(line, sizeof line, "PAGE %d OF %d", page, kGridPages);
    PutLine(25, line);
    Video(0x0100, 0, 0x0E00);
    pc::ReadKey();
  }
  PutLine(25, "GRID DONE");
  for (;;) pc::ReadKey();
}

void RunEscape() {
  PutLine(1, "BEFORE");
  PutLine(2,
          "\x1b[2J\x1b[31mRED\x1b]0;pwned\x07\x1b[?1049l\x1b"
          "c\x1b[?1000h\r\nX\x0e\x0f\x08\x7f\x9b"
          "1m");
  PutLine(3, "\x1b[H\x1b[1;1HOVER\x1b[?25l");
  PutLine(4, "AFTER");
  for (;;) pc::ReadKey();
}

void RunAttributes() {
  const struct {
    const char* text;
    uint8_t attr;
  } lines[] = {{"NORMAL", 0x07}, {"BRIGHT", 0x0F}, {"UNDERLINE", 0x01},  {"REVERSE", 0x70},
               {"HIDDEN", 0x00}, {"BLINK", 0x87},  {"COLOURBLINK", 0xCE}};
  int line = 1;
  for (const auto& l : lines) PutLine(line++, l.text, l.attr);
  PutLine(line, "ATTRS READY");
  for (;;) pc::ReadKey();
}

// As a program's exit screen: shaded lines 1-20, a message in a panel, the
// cursor at column 1, line 20.
void RunExitScreen() {
  for (int line = 1; line <= 20; ++line)
    for (int col = 1; col <= pc::kColumns; ++col) PutCell(col, line, 176, 0x1F);
  for (int line = 21; line <= 25; ++line) PutLine(line, "", 0x0E);
  const std::string_view message = " FAREWELL \x01 ";
  for (size_t i = 0; i < message.size(); ++i)
    PutCell(static_cast<int>(30 + i), 15, static_cast<uint8_t>(message[i]), 0x4E);
  Video(0x0200, 0, 0, 0x1300);  // column 1, line 20
  pc::Present();
  EndProgram(0);
}

void RunProbe() {
  const std::string_view mode = dos::ParamStr(1);
  if (mode == "grid") RunGrid();
  if (mode == "escape") RunEscape();
  if (mode == "attrs") RunAttributes();
  if (mode == "exit") RunExitScreen();
  RunKeys();
}

}  // namespace

int main(int argc, char** argv) {
  if (const char* pidFile = std::getenv("ZUB_PROBE_PID_FILE")) {
    if (FILE* f = std::fopen(pidFile, "w")) {
      std::fprintf(f, "%d\n", static_cast<int>(getpid()));
      std::fclose(f);
    }
  }
  dos::SetParams(argc, argv);
  return RunOnTerminal("terminal_probe", RunProbe);
}
