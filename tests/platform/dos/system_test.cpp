// The system clock and the command-line parameters.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "platform/dos/dos.h"

namespace {

// Checks where the clock takes its time from and how the command line is stored. A pinned time
// comes before ZUB_CLOCK, and a value of ZUB_CLOCK that cannot be used gives way to the real time.
// Pins, variables and parameters last beyond a call, so the clock tests clear what they set.
bool Same(const dos::SystemTime& a, const dos::SystemTime& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour &&
         a.minute == b.minute && a.second == b.second;
}

TEST(ClockTest, PinnedInProcessBeforeTheEnvironment) {
  setenv("ZUB_CLOCK", "2003-04-05 06:07:08", 1);
  EXPECT_TRUE(Same(dos::GetSystemTime(), {2003, 4, 5, 6, 7, 8}));
  const dos::SystemTime pin{1999, 12, 31, 23, 59, 59};
  dos::PinClock(&pin);
  EXPECT_TRUE(Same(dos::GetSystemTime(), pin));
  // Removing the pin brings the environment's time back.
  dos::PinClock(nullptr);
  EXPECT_TRUE(Same(dos::GetSystemTime(), {2003, 4, 5, 6, 7, 8}));
  unsetenv("ZUB_CLOCK");
}

TEST(ClockTest, MalformedEnvironmentClockIsIgnored) {
  for (const char* value :
       {"2003-04-05", "2003-13-05 06:07:08", "1970-01-01 00:00:00", "2003-04-05 06:07:08x", "soon"}) {
    SCOPED_TRACE(value);
    setenv("ZUB_CLOCK", value, 1);
    const time_t before = time(nullptr);
    const dos::SystemTime t = dos::GetSystemTime();
    tm local{};
    localtime_r(&before, &local);
    // Only the year is compared, as the clock moves on between the two readings.
    EXPECT_EQ(t.year, local.tm_year + 1900);
  }
  unsetenv("ZUB_CLOCK");
}

TEST(ParamsTest, CountsArgumentsAfterTheProgramName) {
  char prog[] = "zub";
  char a1[] = "RA=C:\\BBS";
  char a2[] = "second";
  char* argv[] = {prog, a1, a2, nullptr};
  dos::SetParams(3, argv);
  EXPECT_EQ(dos::ParamCount(), 2);
  EXPECT_EQ(dos::ParamStr(0), "zub");
  EXPECT_EQ(dos::ParamStr(1), "RA=C:\\BBS");
  EXPECT_EQ(dos::ParamStr(2), "second");
  EXPECT_EQ(dos::ParamStr(3), "");
  EXPECT_EQ(dos::ParamStr(-1), "");
  // The array still holds both arguments, so the count given decides what can be reached.
  dos::SetParams(1, argv);
  EXPECT_EQ(dos::ParamCount(), 0);
  EXPECT_EQ(dos::ParamStr(1), "");
}

}  // namespace
