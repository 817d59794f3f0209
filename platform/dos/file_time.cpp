// File times as DOS packed date and time, in local time.
#include <ctime>

#include "platform/dos/dos_internal.h"

namespace dos::internal {

uint32_t PackedOf(time_t t) {
  tm local{};
  if (localtime_r(&t, &local) == nullptr) return (0u << 25) | (1u << 21) | (1u << 16);
  const int year = local.tm_year + 1900;
  if (year < 1980) return (1u << 21) | (1u << 16);  // 1980-01-01 00:00:00
  // The year has seven bits, reaching 1980 + 127; 2108 would shift out of the 32 bits and read
  // back as 1980.
  if (year > 2107)                                  // 2107-12-31 23:59:58
    return (127u << 25) | (12u << 21) | (31u << 16) | (23u << 11) | (59u << 5) | 29u;
  const uint32_t date = (static_cast<uint32_t>(year - 1980) << 9) |
                        (static_cast<uint32_t>(local.tm_mon + 1) << 5) | static_cast<uint32_t>(local.tm_mday);
  // Seconds are kept in steps of two: 13:45:31 stores 15 and comes back from TimeOfPacked as
  // 13:45:30.
  const uint32_t time = (static_cast<uint32_t>(local.tm_hour) << 11) |
                        (static_cast<uint32_t>(local.tm_min) << 5) | static_cast<uint32_t>(local.tm_sec / 2);
  return (date << 16) | time;
}

// Fields are not range-checked; mktime carries them over, so packed 0 (month -1, day 0) becomes 30
// November 1979.
time_t TimeOfPacked(uint32_t packed) {
  tm local{};
  local.tm_year = static_cast<int>(1980 + (packed >> 25)) - 1900;
  local.tm_mon = static_cast<int>((packed >> 21) & 0x0F) - 1;
  local.tm_mday = static_cast<int>((packed >> 16) & 0x1F);
  local.tm_hour = static_cast<int>((packed >> 11) & 0x1F);
  local.tm_min = static_cast<int>((packed >> 5) & 0x3F);
  local.tm_sec = static_cast<int>((packed & 0x1F) * 2);
  // The packed form has no daylight-saving flag, so mktime settles it from the date; 0 would put
  // summer times off.
  local.tm_isdst = -1;
  return mktime(&local);
}

}  // namespace dos::internal
