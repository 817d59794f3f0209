// The console: keyboard buffer, character output, speaker and delay.
#include <cstring>

#include "platform/pc/machine_state.h"
#include "platform/pc/pc.h"

namespace pc {

namespace {

void ScrollUp() {
  const int rowBytes = RowBytes();
  std::memmove(M.video, M.video + rowBytes, static_cast<size_t>((M.lines - 1) * rowBytes));
  std::memmove(M.glyphs, M.glyphs + M.columns,
               static_cast<size_t>((M.lines - 1) * M.columns) * sizeof(char32_t));
  uint8_t* last = M.video + (M.lines - 1) * rowBytes;
  for (int c = 0; c < M.columns; ++c) {
    M.glyphs[(M.lines - 1) * M.columns + c] = 0;
    last[c * 2] = ' ';
    last[c * 2 + 1] = M.textAttr;
  }
}

}  // namespace

bool KeyPressed() {
  if (M.keyCount == 0) detail::Look();
  return M.keyCount > 0;
}

uint8_t ReadKey() {
  while (M.keyCount == 0) {
    Present();
    detail::Wait();
  }
  const uint8_t b = M.keys[M.keyHead];
  M.keyHead = (M.keyHead + 1) % 256;
  --M.keyCount;
  return b;
}

void ClearScreen() {
  detail::BlankScreen(M.textAttr);
  M.cursorCol = M.cursorRow = 0;
}

void WriteChar(uint8_t ch) {
  if (M.cursorRow >= M.lines) M.cursorRow = static_cast<uint8_t>(M.lines - 1);
  if (M.cursorCol >= M.columns) M.cursorCol = static_cast<uint8_t>(M.columns - 1);
  const int off = M.cursorRow * RowBytes() + M.cursorCol * 2;
  M.video[off] = ch;
  M.video[off + 1] = M.textAttr;
  M.glyphs[off / 2] = 0;
  if (++M.cursorCol < M.columns) return;
  M.cursorCol = 0;
  if (M.cursorRow + 1 < M.lines)
    ++M.cursorRow;
  else
    ScrollUp();
}

void Sound(uint16_t hz) {
  if (hz == 0) {
    NoSound();
    return;
  }
  if (M.toneHz == 0) ++M.tones;
  M.toneHz = hz;
  if (CurrentBackend() != nullptr) CurrentBackend()->Tone(hz);
}

void NoSound() {
  M.toneHz = 0;
  if (CurrentBackend() != nullptr) CurrentBackend()->Tone(0);
}

void Delay(int ms) {
  if (ms <= 0) return;
  Present();
  M.clockMs += static_cast<uint64_t>(ms);
  if (CurrentBackend() != nullptr) CurrentBackend()->Sleep(ms);
}

void WaitForInput() {
  Present();
  // A resize the present took in is news to the program as input is.
  if (detail::TakeLookedArrival() || M.resized) return;
  detail::Wait();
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

}  // namespace pc
