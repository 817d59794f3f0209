// Keyboard and mouse input through the BIOS keyboard buffer and the mouse
// driver.
#include "console/keyboard.h"

#include "console/window_kit.h"
#include "platform/pc/pc.h"

namespace {

// The pointer is put at the centre before every read: pixel (319, 103),
// which reads as cell (39, 12); the movement tests compare with (40, 13).
constexpr uint16_t kCentreX = 319;
constexpr uint16_t kCentreY = 103;
constexpr int kCentreCol = 40;
constexpr int kCentreRow = 13;
constexpr int kButtonRepeatMs = 200;
constexpr uint8_t kAltBackspaceScan = 14;

void CentrePointer() {
  pc::Registers r;
  r.ax = 4;
  r.cx = kCentreX;
  r.dx = kCentreY;
  pc::MouseInterrupt(r);
}

// Reads the press counter of one button until it has nothing more to report.
void DrainPresses(uint16_t button) {
  for (;;) {
    pc::Registers r;
    r.ax = 5;
    r.bx = button;
    pc::MouseInterrupt(r);
    if (r.bx == 0) return;
  }
}

// One notch of the wheel as a movement up or down; false when none is
// waiting.
bool WheelNotch(MouseState& mouse, Key& action) {
  if (mouse.wheelNotches == 0) return false;
  action = mouse.wheelNotches < 0 ? key::kMouseUp : key::kMouseDown;
  mouse.wheelNotches += mouse.wheelNotches < 0 ? 1 : -1;
  return true;
}

// One look at the mouse: a wheel notch, a button or movement, or false.
// The pointer moved without a button held gives nothing: it only goes back
// to the centre, so that a press that follows counts where it is.
bool PollMouse(MouseState& mouse, Key& action) {
  if (WheelNotch(mouse, action)) return true;
  pc::Registers r;
  r.ax = 3;
  pc::MouseInterrupt(r);
  if (mouse.wheel) mouse.wheelNotches += static_cast<int8_t>(r.bx >> 8);
  if (WheelNotch(mouse, action)) return true;
  const int col = r.cx / 8;
  const int row = r.dx / 8;
  if ((r.bx & 3) == 0) {
    if (r.cx != kCentreX || r.dx != kCentreY) CentrePointer();
    return false;
  }
  bool got = false;
  switch (r.bx & 3) {
    case 1:
      action = key::kLeftButton;
      got = true;
      pc::Delay(kButtonRepeatMs);
      DrainPresses(0);
      break;
    case 2:
      action = key::kRightButton;
      got = true;
      pc::Delay(kButtonRepeatMs);
      DrainPresses(1);
      break;
    default:  // both buttons: no button code
      break;
  }
  // A movement replaces a button code; the vertical tests come first.
  if (row - kCentreRow > 1) {
    action = key::kMouseDown;
    got = true;
  } else if (kCentreRow - row > 1) {
    action = key::kMouseUp;
    got = true;
  } else if (col - kCentreCol > mouse.moveThreshold) {
    action = key::kMouseRight;
    got = true;
  } else if (kCentreCol - col > mouse.moveThreshold) {
    action = key::kMouseLeft;
    got = true;
  }
  return got;
}

Key ReadKeyboard() {
  for (;;) {
    const uint8_t b = pc::ReadKey();
    if (b != 0) return Key::Char(b);
    const uint8_t scan = pc::ReadKey();
    if (scan == pc::kPasteBeginScan) return key::kPasteBegin;
    if (scan == pc::kPasteEndScan) return key::kPasteEnd;
    uint8_t code = 0;
    if (MapScanCode(scan, code)) return Key::Named(code);
  }
}

}  // namespace

bool MapScanCode(uint8_t scan, uint8_t& code) {
  // Alt-Backspace keeps its scan code: scan + 128 is Shift-F12's code.
  if (scan == kAltBackspaceScan) {
    code = scan;
    return true;
  }
  const bool high = scan == 15 || (scan >= 16 && scan <= 25) || (scan >= 30 && scan <= 38) ||
                    (scan >= 44 && scan <= 50) || (scan >= 59 && scan <= 68) || (scan >= 71 && scan <= 73) ||
                    scan == 75 || scan == 77 || (scan >= 79 && scan <= 127);
  if (high) {
    code = static_cast<uint8_t>(scan + 128);
    return true;
  }
  if (scan >= 128 && scan <= 140) {
    code = static_cast<uint8_t>(scan + 6);
    return true;
  }
  return false;
}

void KeyboardInit(Console& console) {
  MouseState& mouse = console.Mouse;
  mouse = MouseState{};
  if (pc::InterruptVectorOffset(0x33) != 0) {
    pc::Registers r;
    r.ax = 0;
    pc::MouseInterrupt(r);
    mouse.present = r.ax != 0;
  }
  if (!mouse.present) return;
  mouse.moveThreshold = 1;
  pc::Registers w;
  w.ax = 0x11;
  pc::MouseInterrupt(w);
  mouse.wheel = w.ax == 0x574D && (w.cx & 1) != 0;
}

bool MousePresent(const Console& console) { return console.Mouse.present; }

Key GetKey(Console& console) {
  MouseState& mouse = console.Mouse;
  if (mouse.present) CentrePointer();
  Key action;
  for (;;) {
    if (pc::TakeResize()) {
      FollowTerminalSize(console);
      return key::kResize;
    }
    if (mouse.present && PollMouse(mouse, action)) return action;
    if (pc::KeyPressed()) break;
    // Blocks until input arrives; returns at once when some came in while
    // this poll looked, so that a mouse move is never left unseen.
    pc::WaitForInput();
  }
  return ReadKeyboard();
}

bool TakeWaitingEsc() {
  if (!pc::KeyPressed()) return false;
  pc::Machine& m = pc::M;
  // The keyboard buffer holds a character, or 0 and a scan code.
  for (int k = 0; k < m.keyCount; ++k) {
    const int at = (m.keyHead + k) % 256;
    if (m.keys[at] == 0) {
      ++k;
      continue;
    }
    if (m.keys[at] != key::kEsc.code) continue;
    for (int j = k; j + 1 < m.keyCount; ++j)
      m.keys[(m.keyHead + j) % 256] = m.keys[(m.keyHead + j + 1) % 256];
    --m.keyCount;
    return true;
  }
  return false;
}
