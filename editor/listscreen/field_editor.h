#pragma once
// The one-line field editor: edits text in place at the cursor and returns
// the key that ended the edit (2 when typing ran past the end).
#include <cstdint>

#include "common/text.h"

extern bool InsertMode;

// chars holds len characters and has room for maxLen (1..80).
void FieldEditor(char* chars, uint8_t& len, int16_t maxLen, int16_t colour, int16_t& key);

template <int N>
void FieldEditor(Text<N>& text, int16_t maxLen, int16_t colour, int16_t& key) {
  FieldEditor(text.ch, text.len, maxLen < N ? maxLen : static_cast<int16_t>(N), colour, key);
}
