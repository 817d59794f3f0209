// The machine's state, its backend, and the scripted input of tests.
#include "platform/pc/machine_state.h"
#include "platform/pc/pc.h"

namespace pc {

Machine M;

namespace {

Backend* backend = nullptr;
bool lookedArrival = false;

enum class EventKind : uint8_t { Key, Scan, Move, Click, Wheel, Drag, Resize };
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
    case EventKind::Click:
      MouseButton(e.a, true);
      MouseButton(e.a, false);
      break;
    case EventKind::Wheel:
      MouseWheel(e.a);
      break;
    case EventKind::Drag:
      MouseButton(0, true);
      MouseButton(1, true);
      MouseMotion(e.a * 8, e.b * 8);
      MouseButton(0, false);
      MouseButton(1, false);
      break;
    case EventKind::Resize:
      ResizeTerminal(e.a, e.b);
      break;
  }
  return true;
}

}  // namespace

namespace detail {

void Wait() {
  lookedArrival = false;
  if (backend != nullptr) {
    backend->WaitInput(-1);
    return;
  }
  if (!DeliverScripted()) throw InputExhausted{};
}

void Look() {
  if (backend != nullptr && backend->WaitInput(0)) lookedArrival = true;
}

bool TakeLookedArrival() {
  const bool arrived = lookedArrival;
  lookedArrival = false;
  return arrived;
}

}  // namespace detail

void Reset(const MachineConfig& config) {
  M = Machine{};
  M.config = config;
  if (config.adapter == Adapter::Mda) M.config.monochrome = true;
  if (config.adapter == Adapter::Cga) M.config.monochrome = false;
  M.mode = M.config.monochrome ? 7 : 3;
  M.lines = static_cast<uint8_t>(detail::TextModeLines());
  M.columns = static_cast<uint8_t>(detail::TerminalColumns());
  M.textAttr = 0x07;
  detail::BlankScreen(0x07);
  detail::NormalCursorShape();
  detail::CentreMouse();
  scriptHead = 0;
  scriptCount = 0;
  lookedArrival = false;
}

void SetBackend(Backend* b) { backend = b; }
Backend* CurrentBackend() { return backend; }

void Present() {
  if (backend != nullptr) backend->Present();
}

void PresentPaced() {
  if (backend != nullptr) backend->PresentPaced();
}

void QueueKey(uint8_t ch) { Enqueue(EventKind::Key, ch, 0); }
void QueueScan(uint8_t scan) { Enqueue(EventKind::Scan, scan, 0); }
void QueueText(const char* text) {
  for (const char* p = text; *p != '\0'; ++p) QueueKey(static_cast<uint8_t>(*p));
}
void QueueMouseMove(int dxCells, int dyCells) { Enqueue(EventKind::Move, dxCells, dyCells); }
void QueueMouseClick(int button) { Enqueue(EventKind::Click, button, 0); }
void QueueMouseWheel(int notches) { Enqueue(EventKind::Wheel, notches, 0); }
void QueueMouseDrag(int dxCells, int dyCells) { Enqueue(EventKind::Drag, dxCells, dyCells); }
void QueueResize(int lines, int columns) { Enqueue(EventKind::Resize, lines, columns); }
int QueuedEvents() { return scriptCount; }

}  // namespace pc
