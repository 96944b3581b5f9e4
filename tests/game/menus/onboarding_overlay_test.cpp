/*
 * Checks the overlay's layout as a pure function: screen size, target rectangle and two flags go
 * in, and the hole, dimming strips, arrow and card come out. The hole comes first, and the strips,
 * arrow and card are all placed from its edges. Expected numbers are for a 720 by 1280 screen.
 */
#include "game/menus/onboarding_overlay.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

constexpr eng::Vec2 VP{720, 1280};

TEST(OnboardingOverlay, without_a_target_the_card_stands_in_the_middle) {
  // An empty target rectangle means no hole. The third argument selects the taller card, 248
  // instead of 196.
  const OnboardingGeometry g = OnboardingOverlay::geometry(VP, {}, true, false);
  EXPECT_FALSE(g.has_hole);
  EXPECT_EQ(g.strip_count, 0);
  EXPECT_EQ(g.card.size, (eng::Vec2{660, 248}));
  EXPECT_EQ(g.card.position, (eng::Vec2{30, (1280 - 248) / 2.0f}));
  EXPECT_EQ(OnboardingOverlay::geometry(VP, {}, false, false).card.size.y, 196.0f);
}

TEST(OnboardingOverlay, four_strips_dim_around_the_grown_hole) {
  const OnboardingGeometry g = OnboardingOverlay::geometry(VP, {{248, 1120}, {224, 68}}, false, true);
  ASSERT_TRUE(g.has_hole);
  // The target grows by 8 on every side: 248 - 8 = 240 across, and 224 + 16 = 240 wide.
  EXPECT_EQ(g.hole, (eng::Rect2{{240, 1112}, {240, 84}}));
  ASSERT_EQ(g.strip_count, 4);
  // Strips come in the order above, below, left, right. The side strips are only as tall as the
  // hole, so no two overlap and dim a spot twice.
  EXPECT_EQ(g.strips[0], (eng::Rect2{{0, 0}, {720, 1112}}));
  EXPECT_EQ(g.strips[1], (eng::Rect2{{0, 1196}, {720, 84}}));
  EXPECT_EQ(g.strips[2], (eng::Rect2{{0, 1112}, {240, 84}}));
  EXPECT_EQ(g.strips[3], (eng::Rect2{{480, 1112}, {240, 84}}));
  // Low on the screen: the arrow points down from above, the card stands above the hole.
  EXPECT_TRUE(g.arrow_above);
  // The arrow's x is the hole's centre less 28: 240 + 120 - 28 = 332.
  EXPECT_EQ(g.arrow_position, (eng::Vec2{332, 1058}));
  EXPECT_FLOAT_EQ(g.card.position.y, 1112 - 196 - 64);
}

TEST(OnboardingOverlay, a_target_partly_off_screen_is_cut_and_empty_strips_are_left_out) {
  const OnboardingGeometry g = OnboardingOverlay::geometry(VP, {{-20, -30}, {200, 100}}, false, true);
  // Growing comes before cutting: the target becomes -28 to 188 across and -38 to 78 down, then
  // loses the part below zero.
  EXPECT_EQ(g.hole, (eng::Rect2{{0, 0}, {188, 78}}));
  ASSERT_EQ(g.strip_count, 2);  // no strip above and none to the left
  EXPECT_EQ(g.strips[0], (eng::Rect2{{0, 78}, {720, 1202}}));
  EXPECT_EQ(g.strips[1], (eng::Rect2{{188, 0}, {532, 78}}));
  EXPECT_FALSE(g.arrow_above);
  EXPECT_EQ(g.arrow_position, (eng::Vec2{66, 84}));
  EXPECT_FLOAT_EQ(g.card.position.y, 78 + 64);
}

TEST(OnboardingOverlay, the_arrow_turns_past_45_percent_and_the_card_past_46_percent_of_the_height) {
  const float at45 = 0.45f * VP.y, at46 = 0.46f * VP.y;
  // Adds 8 to undo the growth, so the grown hole starts exactly at top. Its height becomes 60 + 16
  // = 76.
  auto hole_top_at = [](float top) { return eng::Rect2{{100, top + 8.0f}, {300, 60}}; };
  EXPECT_FALSE(OnboardingOverlay::geometry(VP, hole_top_at(at45), false, true).arrow_above);
  EXPECT_TRUE(OnboardingOverlay::geometry(VP, hole_top_at(at45 + 1), false, true).arrow_above);
  // Exactly 46 percent still counts as high on the screen; the card moves above only once the hole
  // starts lower than that.
  const OnboardingGeometry exactly = OnboardingOverlay::geometry(VP, hole_top_at(at46), false, true);
  EXPECT_FLOAT_EQ(exactly.card.position.y, at46 + 60 + 16 + 64);  // under the hole
  const OnboardingGeometry below = OnboardingOverlay::geometry(VP, hole_top_at(at46 + 1), false, true);
  EXPECT_FLOAT_EQ(below.card.position.y, at46 + 1 - 196 - 64);
  // The card is kept on screen: 82 from the top, 24 from the bottom.
  EXPECT_FLOAT_EQ(OnboardingOverlay::geometry(VP, {{0, 1240}, {720, 40}}, true, false).card.position.y,
                  1232 - 248 - 64);
  EXPECT_FLOAT_EQ(OnboardingOverlay::geometry(VP, {{0, 1100}, {720, 40}}, true, false).card.position.y, 1100 - 8 - 248 - 64);
  // The hole ends at 1258, so a card 64 under it would leave the screen; the bottom limit pulls it
  // up to 1008.
  EXPECT_FLOAT_EQ(OnboardingOverlay::geometry(VP, {{0, 0}, {720, 1250}}, true, false).card.position.y, 1280 - 248 - 24);
}

TEST(OnboardingOverlay, no_arrow_is_placed_for_a_target_that_takes_no_presses) {
  const OnboardingGeometry g = OnboardingOverlay::geometry(VP, {{20, 700}, {680, 320}}, true, false);
  EXPECT_EQ(g.arrow_position, (eng::Vec2{}));
}

}  // namespace
}  // namespace vx
