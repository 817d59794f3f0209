#pragma once
// File names on disk as the PC character set shows them: a name in valid
// UTF-8 decoded, each character as the PC character of its glyph; any
// other name as its bytes.
#include <string>
#include <string_view>

namespace charset {

// The name's characters when its bytes are valid UTF-8 holding a character
// above ASCII (one the PC set lacks as "?"); else the bytes as they are.
std::string PcTextOfName(std::string_view name);
// Whether the bytes are valid UTF-8 holding a character above ASCII and no
// control character.
bool IsUtf8Name(std::string_view name);

}  // namespace charset
