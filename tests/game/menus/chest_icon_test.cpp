#include "game/menus/chest_icon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>

namespace vx {
namespace {

TEST(ChestIcon, the_halo_swings_ten_pixels_about_three_quarters_of_the_width_at_full_glow) {
  float least = 1e9f, most = -1e9f;
  for (int i = 0; i <= 1000; ++i) {
    const float r = ChestIcon::halo_radius(1.0f, 2.0 * std::numbers::pi / 6.0 * i / 1000.0, 1.0f);
    least = std::min(least, r);
    most = std::max(most, r);
  }
  EXPECT_NEAR(least, 0.75f * 90.0f - 10.0f, 0.01f);
  EXPECT_NEAR(most, 0.75f * 90.0f + 10.0f, 0.01f);
  EXPECT_FLOAT_EQ(ChestIcon::halo_radius(1.0f, 0.0, 0.0f), 0.75f * 90.0f * 0.8f);
}

TEST(ChestIcon, only_the_main_dimensions_scale_and_a_still_chest_does_not_shake) {
  EXPECT_EQ(ChestIcon::body_size(1.8f), (eng::Vec2{162.0f, 108.0f}));
  EXPECT_EQ(ChestIcon::shake_offset(0.37, 0.0f), (eng::Vec2{0.0f, 0.0f}));
  const eng::Vec2 o = ChestIcon::shake_offset(0.37, 4.5f);
  EXPECT_LE(std::abs(o.x), 4.5f);
  EXPECT_LE(std::abs(o.y), 4.5f * 0.6f + 1e-6f);
}

TEST(ChestIcon, it_is_animated_exactly_while_a_field_is_away_from_zero_and_knows_only_catalogue_types) {
  ChestIcon icon;
  icon.setup("no_such_chest", 0.88f);
  EXPECT_EQ(icon.type_id, "common");
  EXPECT_FLOAT_EQ(icon.size_scale, 0.88f);
  EXPECT_FALSE(icon.is_animated());
  const struct {
    float ChestIcon::*field;
    float value;
  } fields[] = {{&ChestIcon::shake_mag, 4.5f},
                {&ChestIcon::glow, 0.3f},
                {&ChestIcon::lid_offset, -90.0f},
                {&ChestIcon::lid_rotation, -0.4f}};
  for (const auto& f : fields) {
    icon.*f.field = f.value;
    EXPECT_TRUE(icon.is_animated());
    icon.*f.field = 0.0f;
    EXPECT_FALSE(icon.is_animated());
  }
  icon.setup("legendary");
  EXPECT_EQ(icon.type_id, "legendary");
}

}  // namespace
}  // namespace vx
