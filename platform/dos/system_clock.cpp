// The system date and time, which tests can pin.
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/dos/dos.h"

namespace dos {

namespace {

bool pinned = false;
SystemTime pinnedTime{};

// ZUB_CLOCK="YYYY-MM-DD HH:MM:SS"; false when unset or not of that form.
bool ClockFromEnvironment(SystemTime& t) {
  const char* value = std::getenv("ZUB_CLOCK");
  if (value == nullptr) return false;
  unsigned y, mo, d, h, mi, s;
  char end;
  if (std::sscanf(value, "%4u-%2u-%2u %2u:%2u:%2u%c", &y, &mo, &d, &h, &mi, &s, &end) != 6) return false;
  if (y < 1980 || y > 2107 || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59)
    return false;
  t = {static_cast<uint16_t>(y), static_cast<uint16_t>(mo), static_cast<uint16_t>(d),
       static_cast<uint16_t>(h), static_cast<uint16_t>(mi), static_cast<uint16_t>(s)};
  return true;
}

}  // namespace

void ReadLocalZoneOnce() {
  if (std::getenv("TZ") == nullptr) setenv("TZ", ":/etc/localtime", 0);
  tzset();
}

SystemTime GetSystemTime() {
  if (pinned) return pinnedTime;
  SystemTime t{};
  if (ClockFromEnvironment(t)) return t;
  const time_t now = time(nullptr);
  tm local{};
  localtime_r(&now, &local);
  return {static_cast<uint16_t>(local.tm_year + 1900), static_cast<uint16_t>(local.tm_mon + 1),
          static_cast<uint16_t>(local.tm_mday),        static_cast<uint16_t>(local.tm_hour),
          static_cast<uint16_t>(local.tm_min),         static_cast<uint16_t>(local.tm_sec)};
}

void PinClock(const SystemTime* t) {
  pinned = t != nullptr;
  if (pinned) pinnedTime = *t;
}

}  // namespace dos
