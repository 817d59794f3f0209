// The DOS packed date and time.
#include "common/date_time.h"

#include <gtest/gtest.h>

namespace {

TEST(PackedTimeTest, PacksAndUnpacksByTheBitLayout) {
  const struct {
    DateTime dt;
    uint32_t packed;
  } cases[] = {
      {{1980, 1, 1, 0, 0, 0}, 0x00210000u},
      {{2107, 12, 31, 23, 59, 58}, 0xFF9FBF7Du},
      {{1994, 7, 15, 14, 30, 20}, (14u << 25) | (7u << 21) | (15u << 16) | (14u << 11) | (30u << 5) | 10u},
      {{2024, 2, 29, 9, 5, 2}, (44u << 25) | (2u << 21) | (29u << 16) | (9u << 11) | (5u << 5) | 1u},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dt.Year);
    EXPECT_EQ(PackTime(c.dt), c.packed);
    EXPECT_EQ(UnpackTime(c.packed), c.dt);
  }
}

TEST(PackedTimeTest, OddSecondsGoToTheEvenSecondBelow) {
  EXPECT_EQ(PackTime({2000, 6, 1, 12, 0, 59}), PackTime({2000, 6, 1, 12, 0, 58}));
  EXPECT_EQ(UnpackTime(PackTime({2000, 6, 1, 12, 0, 59})).Sec, 58);
}

TEST(PackedTimeTest, EveryPackedValueSurvivesUnpackAndPack) {
  for (uint32_t packed : {0u, 0xFFFFFFFFu, 0x12345678u, 0x5A5AA5A5u, 0x00010001u})
    EXPECT_EQ(PackTime(UnpackTime(packed)), packed) << std::hex << packed;
}

}  // namespace
