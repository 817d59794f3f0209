#pragma once
// The shared settings record and its file "zub.key": exactly one 57-byte
// record, no header. zub only reads it; zubcfg reads it and writes it back.
#include <cstdint>
#include <string_view>

struct Settings {
  uint8_t BigScreenAllowed;  // 0: keep 25 lines; else 43/50 when possible
  uint8_t TopLineFg;         // banner line
  uint8_t TopLineBg;
  uint8_t SecondLineFg;  // key-help line, prompts and questions
  uint8_t SecondLineBg;
  uint8_t BorderFg;  // frame of zub's pick lists
  uint8_t BorderBg;
  uint8_t WindowFg;  // items of those pick lists
  uint8_t WindowBg;
  uint8_t HighlightFg;  // highlighted item
  uint8_t HighlightBg;
  uint8_t CarriedOver[46];  // kept unchanged, read by neither program
};
static_assert(sizeof(Settings) == 57, "the settings record is 57 bytes");

// zub's built-in values in bytes 0-10, zeros in bytes 11-56.
void SetBuiltInSettings(Settings& s);

// Opens the file as a file of 57-byte records. When it cannot be opened the
// record is left as it is and false comes back. Otherwise the first record is
// read over it and the file closed; a failed read (a file shorter than 57
// bytes) or close ends the program through the run-time I/O error report.
bool ReadSettingsFile(std::string_view path, Settings& s);

// Creates the file anew and writes the one record, whole or not at all; a
// failure ends the program through the run-time I/O error report.
void WriteSettingsFile(std::string_view path, const Settings& s);
