// Packing a DateTime into the DOS date and time word, and unpacking it.
#include "common/date_time.h"

uint32_t PackTime(const DateTime& dt) {
  const uint32_t date =
      ((static_cast<uint32_t>(dt.Year - 1980) & 0x7F) << 9) | ((dt.Month & 0x0Fu) << 5) | (dt.Day & 0x1Fu);
  const uint32_t time = ((dt.Hour & 0x1Fu) << 11) | ((dt.Min & 0x3Fu) << 5) | ((dt.Sec / 2u) & 0x1Fu);
  return (date << 16) | time;
}

DateTime UnpackTime(uint32_t packed) {
  const uint32_t date = packed >> 16;
  const uint32_t time = packed & 0xFFFFu;
  DateTime dt;
  dt.Year = static_cast<uint16_t>(1980 + (date >> 9));
  dt.Month = static_cast<uint16_t>((date >> 5) & 0x0F);
  dt.Day = static_cast<uint16_t>(date & 0x1F);
  dt.Hour = static_cast<uint16_t>(time >> 11);
  dt.Min = static_cast<uint16_t>((time >> 5) & 0x3F);
  dt.Sec = static_cast<uint16_t>((time & 0x1F) * 2);
  return dt;
}
