#pragma once
// The one-line field editor: edits text in place at the cursor and returns
// the key that ended the edit. Every edit starts in overwrite mode.
//
// The field's own keys edit it (the cursor keys, Ins, Del, Backspace,
// Ctrl-E, Ctrl-X; Ctrl-C and Ctrl-Q restore the text and end the edit). Of
// the other keys, those that name a command where the field is being edited
// end it (`ends` says which); a typed character (a blank and above, the PC's
// graphics characters included) is typed; any other key (an extended key,
// Tab and the other control characters, 127 among them) does nothing.
// A resize (key::kResize) ends every edit with the text typed so far; the
// field is not drawn again, since the caller draws its screen anew, and the
// next edit takes the cursor's place and the insert mode up again. A pasted
// text (key::kPasteBegin ... key::kPasteEnd) goes in at the cursor as in
// insert mode, as far as the text has room; the rest beeps once, and
// nothing pasted is a command.
#include <cstdint>
#include <functional>

#include "common/text.h"
#include "console/console.h"
#include "console/key.h"

// Which keys end an edit besides the field's own.
using FieldEnds = bool (*)(Key key);

enum class FieldUse : uint8_t {
  // A text stops at its end: once its last place is typed, further
  // characters beep and change nothing.
  Text,
  // A one-character answer: the first character typed ends it
  // (key::kOverflow).
  Answer,
};

// The keys that end a question's answer: Enter takes it, Esc calls the
// question off.
bool EndsQuestion(Key key);

// Called while the field is edited each time its text comes to differ
// from the text it started with (true) or comes back to it (false), so
// that the screen can show at once what the edit will do.
using FieldChanged = std::function<void(bool changed)>;

// chars holds len bytes of the board's code page (console.TextPage) and has
// room for `room` of them (maxLen..255); the field has maxLen places
// (1..255), one a character: in UTF-8 a character's bytes go in together,
// and a character whose bytes would pass the room beeps. The field shows
// `width` columns of them (0: maxLen); a text longer than that scrolls
// sideways to keep the cursor in sight, with an arrow at an edge past which
// the text goes on. After the edit the field shows its start.
Key FieldEditor(Console& console, char* chars, uint8_t& len, int room, int16_t maxLen, int16_t colour,
                FieldEnds ends, FieldUse use, int16_t width = 0, const FieldChanged& changed = {});

template <int N>
Key FieldEditor(Console& console, Text<N>& text, int16_t maxLen, int16_t colour, FieldEnds ends,
                FieldUse use = FieldUse::Text, int16_t width = 0, const FieldChanged& changed = {},
                int room = N) {
  const int16_t places = maxLen < N ? maxLen : static_cast<int16_t>(N);
  return FieldEditor(console, text.ch, text.len, room < places ? places : (room < N ? room : N), places,
                     colour, ends, use, width, changed);
}
