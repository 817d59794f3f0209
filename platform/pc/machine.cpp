#include <cstring>

#include "platform/pc/pc.h"

namespace pc {

Machine M;

namespace {

Backend* backend = nullptr;

// Scripted events of the in-memory machine.
enum class EventKind : uint8_t { Key, Scan, Move, Button, Click };
struct Event {
  EventKind kind;
  int a, b;
};
constexpr int kScriptSize = 4096;
Event script[kScriptSize];
int scriptHead = 0;
int scriptCount = 0;

void Enqueue(EventKind kind, int a, int b) {
  if (scriptCount == kScriptSize) return;
  script[(scriptHead + scriptCount) % kScriptSize] = Event{kind, a, b};
  ++scriptCount;
}

bool DeliverScripted() {
  if (scriptCount == 0) return false;
  const Event e = script[scriptHead];
  scriptHead = (scriptHead + 1) % kScriptSize;
  --scriptCount;
  switch (e.kind) {
    case EventKind::Key:
      PushKey(static_cast<uint8_t>(e.a));
      break;
    case EventKind::Scan:
      PushScan(static_cast<uint8_t>(e.a));
      break;
    case EventKind::Move:
      MouseMotion(e.a * 8, e.b * 8);
      break;
    case EventKind::Button:
      MouseButton(e.a, e.b != 0);
      break;
    case EventKind::Click:
      MouseButton(e.a, true);
      MouseButton(e.a, false);
      break;
  }
  return true;
}

bool Wait(int timeoutMs) {
  if (backend != nullptr) return backend->WaitInput(timeoutMs);
  if (DeliverScripted()) return true;
  if (timeoutMs < 0) throw InputExhausted{};
  return false;
}

void NormalShape() {
  if (M.mode == 7) {
    M.cursorStart = 12;
    M.cursorEnd = 13;
  } else {
    M.cursorStart = 6;
    M.cursorEnd = 7;
  }
}

void ClampMouse() {
  const int maxY = M.lines * 8 - 1;
  if (M.mouseX < 0) M.mouseX = 0;
  if (M.mouseX > 639) M.mouseX = 639;
  if (M.mouseY < 0) M.mouseY = 0;
  if (M.mouseY > maxY) M.mouseY = maxY;
}

void BlankScreen(uint8_t attr) {
  for (int i = 0; i < kMaxLines * kColumns; ++i) {
    M.video[i * 2] = ' ';
    M.video[i * 2 + 1] = attr;
  }
}

}  // namespace

void Reset(const MachineConfig& config) {
  M = Machine{};
  M.config = config;
  M.mode = config.adapter == Adapter::Mda ? 7 : 3;
  M.lines = 25;
  M.textAttr = 0x07;
  BlankScreen(0x07);
  NormalShape();
  M.mouseX = 320;
  M.mouseY = 96;
  scriptHead = 0;
  scriptCount = 0;
}

void SetBackend(Backend* b) { backend = b; }
Backend* CurrentBackend() { return backend; }

uint8_t Peek(uint16_t /*segment*/, uint16_t offset) { return M.video[offset & (kVideoBytes - 1)]; }
void Poke(uint16_t /*segment*/, uint16_t offset, uint8_t value) {
  M.video[offset & (kVideoBytes - 1)] = value;
}
uint8_t CellChar(int col, int line) { return M.video[(line - 1) * kRowBytes + (col - 1) * 2]; }
uint8_t CellAttr(int col, int line) { return M.video[(line - 1) * kRowBytes + (col - 1) * 2 + 1]; }

int ScreenLines() { return M.lines; }

void VideoInterrupt(Registers& r) {
  const bool ega = M.config.adapter == Adapter::Ega || M.config.adapter == Adapter::Vga;
  const bool vga = M.config.adapter == Adapter::Vga;
  switch (r.Ah()) {
    case 0x00:  // set mode: the adapter's own text mode; 25 lines
      M.lines = 25;
      if ((r.Al() & 0x80) == 0) BlankScreen(0x07);
      M.cursorCol = M.cursorRow = 0;
      NormalShape();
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
      r.ax = static_cast<uint16_t>((kColumns << 8) | M.mode);
      r.bx &= 0x00FF;
      return;
    case 0x11:  // character generator: the 8x8 font gives 43 (EGA) or 50 (VGA) lines
      if (!ega) return;
      if (r.Al() == 0x12 || r.Al() == 0x02)
        M.lines = vga ? 50 : 43;
      else if (r.Al() == 0x14 || r.Al() == 0x04 || r.Al() == 0x11 || r.Al() == 0x01)
        M.lines = 25;
      if (M.cursorRow >= M.lines) M.cursorRow = static_cast<uint8_t>(M.lines - 1);
      return;
    case 0x12:
      if (r.Bl() == 0x10 && ega) {
        r.bx = static_cast<uint16_t>(((M.mode == 7 ? 1 : 0) << 8) | 0x03);
        r.cx = 0x0009;
      } else if (r.Bl() == 0x32 && vga) {
        r.ax = static_cast<uint16_t>((r.ax & 0xFF00) | 0x12);
      }
      return;
    case 0x1C:
      if (vga) r.ax = static_cast<uint16_t>((r.ax & 0xFF00) | 0x1C);
      return;
    default:
      return;
  }
}

uint16_t InterruptVectorOffset(uint8_t vector) {
  if (vector == 0x33) return M.config.mousePresent ? 0x0D40 : 0;
  return 0x0100;
}

void MouseInterrupt(Registers& r) {
  if (!M.config.mousePresent) return;
  switch (r.ax) {
    case 0:
      r.ax = 0xFFFF;
      r.bx = 2;
      M.presses[0] = M.presses[1] = 0;
      M.mouseX = 320;
      M.mouseY = M.lines * 4;
      return;
    case 3: {
      r.bx = M.buttons;
      r.cx = static_cast<uint16_t>(M.mouseX);
      r.dx = static_cast<uint16_t>(M.mouseY);
      M.seenDown |= M.buttons;
      if (M.pendingUp != 0) {
        M.buttons = static_cast<uint8_t>(M.buttons & ~M.pendingUp);
        M.pendingUp = 0;
      }
      return;
    }
    case 4:
      M.mouseX = r.cx;
      M.mouseY = r.dx;
      ClampMouse();
      return;
    case 5: {
      const int b = r.bx & 1;
      r.ax = M.buttons;
      r.bx = M.presses[b];
      r.cx = static_cast<uint16_t>(M.mouseX);
      r.dx = static_cast<uint16_t>(M.mouseY);
      M.presses[b] = 0;
      return;
    }
    default:
      return;
  }
}

bool KeyPressed() {
  if (M.keyCount > 0) return true;
  Wait(0);
  return M.keyCount > 0;
}

uint8_t ReadKey() {
  while (M.keyCount == 0) {
    Present();
    Wait(-1);
  }
  const uint8_t b = M.keys[M.keyHead];
  M.keyHead = (M.keyHead + 1) % 256;
  --M.keyCount;
  return b;
}

void ClearScreen() {
  BlankScreen(M.textAttr);
  M.cursorCol = M.cursorRow = 0;
}

void WriteChar(uint8_t ch) {
  const int off = M.cursorRow * kRowBytes + M.cursorCol * 2;
  M.video[off] = ch;
  M.video[off + 1] = M.textAttr;
  if (++M.cursorCol >= kColumns) {
    M.cursorCol = 0;
    if (M.cursorRow + 1 < M.lines) ++M.cursorRow;
  }
}

void Sound(uint16_t hz) {
  M.toneHz = hz;
  ++M.tones;
  if (backend != nullptr) backend->Tone(hz);
}

void NoSound() {
  M.toneHz = 0;
  if (backend != nullptr) backend->Tone(0);
}

void Delay(int ms) {
  if (ms <= 0) return;
  Present();
  M.clockMs += static_cast<uint64_t>(ms);
  if (backend != nullptr) backend->Sleep(ms);
}

void WaitForInput() {
  Present();
  Wait(-1);
}

void Present() {
  if (backend != nullptr) backend->Present();
}

void PushKey(uint8_t ch) {
  if (M.keyCount >= 255) return;
  M.keys[(M.keyHead + M.keyCount) % 256] = ch;
  ++M.keyCount;
  ++M.inputSerial;
}

void PushScan(uint8_t scan) {
  if (M.keyCount >= 254) return;
  PushKey(0);
  PushKey(scan);
}

void MouseMotion(int dxPixels, int dyPixels) {
  M.mouseX += dxPixels;
  M.mouseY += dyPixels;
  ClampMouse();
  ++M.inputSerial;
}

void MouseButton(int button, bool down) {
  const auto bit = static_cast<uint8_t>(1u << (button & 1));
  if (down) {
    if ((M.buttons & bit) == 0) ++M.presses[button & 1];
    M.buttons |= bit;
    M.seenDown = static_cast<uint8_t>(M.seenDown & ~bit);
    M.pendingUp = static_cast<uint8_t>(M.pendingUp & ~bit);
  } else if ((M.buttons & bit) != 0) {
    if ((M.seenDown & bit) != 0)
      M.buttons = static_cast<uint8_t>(M.buttons & ~bit);
    else
      M.pendingUp |= bit;  // a quick click still shows as down once
  }
  ++M.inputSerial;
}

void QueueKey(uint8_t ch) { Enqueue(EventKind::Key, ch, 0); }
void QueueScan(uint8_t scan) { Enqueue(EventKind::Scan, scan, 0); }
void QueueText(const char* text) {
  for (const char* p = text; *p != '\0'; ++p) QueueKey(static_cast<uint8_t>(*p));
}
void QueueMouseMove(int dxCells, int dyCells) { Enqueue(EventKind::Move, dxCells, dyCells); }
void QueueMouseButton(int button, bool down) { Enqueue(EventKind::Button, button, down ? 1 : 0); }
void QueueMouseClick(int button) { Enqueue(EventKind::Click, button, 0); }
int QueuedEvents() { return scriptCount; }

}  // namespace pc
