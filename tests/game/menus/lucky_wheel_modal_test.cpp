/*
 * Checks the wheel's angle arithmetic and its prize table. end_rotation picks the final angle for
 * a chosen sector, and sector_at_pointer reads a sector back from an angle; the first test feeds
 * one into the other, so the two must agree on direction and zero point.
 */
#include "game/menus/lucky_wheel_modal.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

using namespace wheel_math;

TEST(LuckyWheel, every_spin_stops_inside_the_won_sector_after_about_five_full_turns) {
  // Starts cover zero, mid-sector, just under a full turn, many turns and a negative angle, since
  // a wheel may start wherever its last spin ended.
  const double starts[] = {0.0, 0.3, SECTOR_ANGLE * 0.5, 3.0, TAU - 1e-6, 40.0, 123.456, -2.0};
  const double jitters[] = {-JITTER, -0.05, 0.0, 0.1, JITTER};
  for (const double start : starts)
    for (int w = 0; w < SECTOR_COUNT; ++w)
      for (const double j : jitters) {
        SCOPED_TRACE(testing::Message() << "from " << start << " to sector " << w << " jitter " << j);
        const double end = end_rotation(start, w, j);
        EXPECT_GT(end - start, FULL_TURNS * TAU - JITTER * SECTOR_ANGLE);
        EXPECT_LE(end - start, (FULL_TURNS + 1) * TAU + JITTER * SECTOR_ANGLE);
        EXPECT_EQ(sector_at_pointer(end), w);
        // Within 16 % of a sector of its middle, never on a separator (half a sector away).
        const double off = std::remainder(end + w * SECTOR_ANGLE, TAU);
        EXPECT_LE(std::fabs(off), JITTER * SECTOR_ANGLE + 1e-9);
      }
}

TEST(LuckyWheel, the_sector_under_the_pointer_follows_the_rotation_clockwise) {
  EXPECT_EQ(sector_at_pointer(0.0), 0);
  // Turning the disc clockwise by one sector brings the sector left of the top (the last one) under it.
  EXPECT_EQ(sector_at_pointer(SECTOR_ANGLE), 7);
  EXPECT_EQ(sector_at_pointer(-SECTOR_ANGLE), 1);
  EXPECT_EQ(sector_at_pointer(TAU - 2 * SECTOR_ANGLE), 2);
  EXPECT_EQ(tick_step(SECTOR_ANGLE * 2.5), 2);
}

TEST(LuckyWheel, the_prizes_are_the_eight_sectors_in_clockwise_order) {
  const WheelPrize want[] = {{"gold", 75, ""},   {"booster", 1, "hammer"}, {"gems", 4, ""},
                             {"booster", 1, "shuffle"}, {"gold", 160, ""}, {"chest", 1, "rare"},
                             {"booster", 1, "extra"},   {"gems", 12, ""}};
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(LuckyWheelModal::prize_of(i), want[i]);
  }
  // Indices outside the table are clamped to its ends, not wrapped: -3 gives the first prize and
  // 12 the last.
  EXPECT_EQ(LuckyWheelModal::prize_of(-3), want[0]);
  EXPECT_EQ(LuckyWheelModal::prize_of(12), want[7]);
}

}  // namespace
}  // namespace vx
