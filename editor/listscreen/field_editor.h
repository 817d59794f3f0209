#pragma once
// The one-line field editor: edits text in place at the cursor and returns
// the key that ended the edit (key::kOverflow when typing ran past the end).
// Every edit starts in overwrite mode.
#include <cstdint>

#include "common/text.h"
#include "console/key.h"

// chars holds len characters and has room for maxLen (1..80).
Key FieldEditor(char* chars, uint8_t& len, int16_t maxLen, int16_t colour);

template <int N>
Key FieldEditor(Text<N>& text, int16_t maxLen, int16_t colour) {
  return FieldEditor(text.ch, text.len, maxLen < N ? maxLen : static_cast<int16_t>(N), colour);
}
