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

// How a read of the settings file went: read; no file to open; a file
// shorter than one record; a read that failed.
enum class SettingsFileRead { Read, Absent, CutShort, Unreadable };

// Opens the file as a file of 57-byte records and reads its first record
// over the one given; unless it was Read, the record is left as it is.
SettingsFileRead ReadSettingsFile(std::string_view path, Settings& s);

// Creates the file anew and writes the one record, whole or not at all (a
// failure leaves the old file as it was): kOk, or the status of the step
// that failed.
uint16_t WriteSettingsFile(std::string_view path, const Settings& s);
