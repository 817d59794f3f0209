#pragma once
// What the parts of the in-memory machine share beyond pc.h.
#include <cstdint>

namespace pc::detail {

// Blocks for input: from the backend, or the next scripted event (none left:
// InputExhausted).
void Wait();
// Takes in input the backend already has, without blocking.
void Look();
// Whether input arrived during a look since the last wait; clears the note.
bool TakeLookedArrival();

// The lines of the text modes: 25, or 24 on a terminal of 24 lines.
int TextModeLines();
// The columns of the machine: the terminal's, 80 to kMaxColumns.
int TerminalColumns();
void NormalCursorShape();
void BlankScreen(uint8_t attr);
void ClampMouse();
void CentreMouse();

}  // namespace pc::detail
