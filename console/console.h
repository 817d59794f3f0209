#pragma once
// The console toolkit's state: where the screen writes go, the window kit's
// line count and saved windows, and what the keyboard found out about the
// mouse. The program owns one Console and passes it by reference to what
// draws, reads keys or opens windows; the machine under it is platform/pc.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/charset/code_page.h"
#include "platform/pc/pc.h"

constexpr int kMaxOpenWindows = 10;

// What an open window saved: the box under it and its shadow, inside the
// screen, and the cursor.
struct SavedWindow {
  int col1, line1, col2, line2;
  uint8_t cursorCol, cursorLine;
  uint8_t cursorFirst, cursorLast;
  int screenColumns, screenLines;  // the screen's size when it was saved
  std::vector<uint8_t> cells;      // the box row by row
  std::vector<char32_t> glyphs;    // the cells' characters of board texts
};

// What KeyboardInit found out about the machine's mouse.
struct MouseState {
  bool present = false;
  bool wheel = false;     // the driver reports a wheel
  int moveThreshold = 0;  // cells left or right of the centre that still count as no move
  int wheelNotches = 0;   // notches read from the driver and not given yet: below 0 up
};

struct Console {
  Console() = default;
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // Screen output (screen_output.h).
  uint16_t VideoSegment = pc::kColourSegment;  // 0xB000 in mode 7, else 0xB800
  uint16_t WriteSegment = pc::kColourSegment;  // where every write goes
  uint16_t WriteOffset = 0;                    // added to every cell offset
  uint8_t SnowCheck = 0;                       // 1 on a CGA: wait for a retrace per cell
  int32_t GrowDelay = 200;                     // pause setting of GrowPanel
  // The columns of the text mode (the BIOS's mode query): 80, or a wider
  // terminal's; a row of cells is twice as many bytes.
  uint8_t ScreenColumns = pc::kColumns;
  // The board's code page (owned by the Board), which the texts of its
  // lists are shown and typed in; null: the PC's own, 437.
  const charset::CodePage* TextPage = nullptr;

  // The window kit (window_kit.h).
  uint8_t ScreenLineCount = 25;  // 25, or 43/50 after BigScreen
  // The program asked for the big screen: a terminal that grows to have one
  // gets it.
  bool BigScreenWanted = false;
  // The kit's last failure, for no caller in particular: set, never shown.
  uint8_t WindowKitError = 0;
  uint8_t TextMode = 3;  // the text mode in force at start-up
  std::array<SavedWindow, kMaxOpenWindows> Saved;
  int OpenCount = 0;

  // Keyboard and mouse (keyboard.h).
  MouseState Mouse;

  // A field edit ended by a resize: where its cursor stood (1..; 0: none)
  // and its insert mode, for the edit that takes the field up again.
  int ResumeFieldAt = 0;
  bool ResumeInsert = false;
};
