#pragma once
// File utilities shared by the editor's subsystems.
#include <cstdint>
#include <string_view>

// True when a directory search for the path with the attribute mask 63
// finds an entry (a directory counts as existing).
bool FileExists(std::string_view path);

// The file's length in bytes, or -1 when it cannot be opened.
int32_t FileSizeOf(std::string_view path);

// The extension of a name as a split of the path gives it: from the dot on,
// at most four characters with the dot; empty without a dot.
std::string_view NameExtension(std::string_view name);
// The extension without its dot, cut to three characters, is "GIF" in any
// letter case.
bool HasGifExtension(std::string_view name);
