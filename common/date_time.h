#pragma once
// The DateTime record and the DOS packed date and time.
#include <cstdint>

struct DateTime {
  uint16_t Year = 0;  // four digits
  uint16_t Month = 0;
  uint16_t Day = 0;
  uint16_t Hour = 0;
  uint16_t Min = 0;
  uint16_t Sec = 0;
  bool operator==(const DateTime&) const = default;
};

// High word the date (bits 15-9 year - 1980, 8-5 month, 4-0 day), low word
// the time (bits 15-11 hour, 10-5 minute, 4-0 seconds / 2).
uint32_t PackTime(const DateTime& dt);
DateTime UnpackTime(uint32_t packed);
