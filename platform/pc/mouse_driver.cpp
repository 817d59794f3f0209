// The mouse driver (interrupt 33h) over the pointer state that input feeds.
#include "platform/pc/machine_state.h"
#include "platform/pc/pc.h"

namespace pc {

namespace detail {

// The virtual screen of a text mode: 8 pixels a column wide, 8 a line high.
void ClampMouse() {
  const int maxY = M.lines * 8 - 1;
  if (M.mouseX < 0) M.mouseX = 0;
  if (M.mouseX > M.columns * 8 - 1) M.mouseX = M.columns * 8 - 1;
  if (M.mouseY < 0) M.mouseY = 0;
  if (M.mouseY > maxY) M.mouseY = maxY;
}

void CentreMouse() {
  M.mouseX = M.columns * 4;
  M.mouseY = M.lines * 4;
}

}  // namespace detail

uint16_t InterruptVectorOffset(uint8_t vector) {
  if (vector == 0x33) return M.config.mousePresent ? 0x0D40 : 0;
  return 0x0100;
}

void MouseInterrupt(Registers& r) {
  if (!M.config.mousePresent) return;  // no driver: the registers stay as they are
  switch (r.ax) {
    case 0:  // reset: AX FFFFh installed, BX the number of buttons
      r.ax = 0xFFFF;
      r.bx = 2;
      M.presses[0] = M.presses[1] = 0;
      M.wheel = 0;
      M.wheelReports = false;
      detail::CentreMouse();
      return;
    case 3: {  // position and buttons
      detail::Look();
      r.bx = M.buttons;
      if (M.wheelReports) {
        const int notches = M.wheel < -128 ? -128 : M.wheel > 127 ? 127 : M.wheel;
        M.wheel -= notches;
        r.bx = static_cast<uint16_t>(r.bx | static_cast<uint8_t>(static_cast<int8_t>(notches)) << 8);
      }
      r.cx = static_cast<uint16_t>(M.mouseX);
      r.dx = static_cast<uint16_t>(M.mouseY);
      // A button pressed and released between two reads shows as down once.
      M.seenDown |= M.buttons;
      if (M.pendingUp != 0) {
        M.buttons = static_cast<uint8_t>(M.buttons & ~M.pendingUp);
        M.pendingUp = 0;
      }
      return;
    }
    case 4:  // set the position
      M.mouseX = static_cast<int16_t>(r.cx);
      M.mouseY = static_cast<int16_t>(r.dx);
      detail::ClampMouse();
      return;
    case 5: {  // press data of button BX since the last such call
      detail::Look();
      const int b = r.bx & 1;
      r.ax = M.buttons;
      r.bx = M.presses[b];
      r.cx = static_cast<uint16_t>(M.mouseX);
      r.dx = static_cast<uint16_t>(M.mouseY);
      M.presses[b] = 0;
      return;
    }
    case 0x11:  // the wheel extension: present, and reported from now on
      r.ax = 0x574D;
      r.bx = 0;
      r.cx = 1;
      M.wheelReports = true;
      return;
    default:
      return;
  }
}

void MouseWheel(int notches) {
  M.wheel += notches;
  ++M.inputSerial;
}

void MouseMotion(int dxPixels, int dyPixels) {
  M.mouseX += dxPixels;
  M.mouseY += dyPixels;
  detail::ClampMouse();
  ++M.inputSerial;
}

void MouseButton(int button, bool down) {
  if (button != 0 && button != 1) return;
  const auto bit = static_cast<uint8_t>(1u << button);
  if (down) {
    if ((M.buttons & bit) == 0 && M.presses[button] < 0xFFFF) ++M.presses[button];
    M.buttons |= bit;
    M.seenDown = static_cast<uint8_t>(M.seenDown & ~bit);
    M.pendingUp = static_cast<uint8_t>(M.pendingUp & ~bit);
  } else if ((M.buttons & bit) != 0) {
    if ((M.seenDown & bit) != 0)
      M.buttons = static_cast<uint8_t>(M.buttons & ~bit);
    else
      M.pendingUp |= bit;  // not read as down yet: released after the next read
  }
  ++M.inputSerial;
}

}  // namespace pc
