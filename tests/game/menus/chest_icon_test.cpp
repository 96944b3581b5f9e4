/*
 * Checks chest and disc art in two ways: by the numbers that static functions return, and by
 * drawing nodes on a 400 by 300 software target with a texture cache. The drawing tests add nodes
 * to the tree, call frame() and then read pixels, paint counts and the cache size. Nodes that look
 * alike and are at rest share one cached picture, while a chest with a field away from zero is
 * painted anew on each frame.
 */
#include "game/menus/chest_icon.h"

#include "engine/core/clock.h"
#include "engine/core/scene_tree.h"
#include "engine/draw/texture_cache.h"
#include "game/menus/kit/ringed_disc.h"
#include "tests/support/software_target.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>

namespace vx {
namespace {

TEST(ChestIcon, the_halo_swings_ten_pixels_about_three_quarters_of_the_width_at_full_glow) {
  float least = 1e9f, most = -1e9f;
  // The time covers 2π/6 seconds, one full turn of a wave running at 6 radians per second, so the
  // samples meet both extremes. Around 0.75 * 90 = 67.5 the radius goes from 57.5 to 77.5.
  for (int i = 0; i <= 1000; ++i) {
    const float r = ChestIcon::halo_radius(1.0f, 2.0 * std::numbers::pi / 6.0 * i / 1000.0, 1.0f);
    least = std::min(least, r);
    most = std::max(most, r);
  }
  EXPECT_NEAR(least, 0.75f * 90.0f - 10.0f, 0.01f);
  EXPECT_NEAR(most, 0.75f * 90.0f + 10.0f, 0.01f);
  // With no glow at time zero the radius is 67.5 * 0.8 = 54.
  EXPECT_FLOAT_EQ(ChestIcon::halo_radius(1.0f, 0.0, 0.0f), 0.75f * 90.0f * 0.8f);
}

TEST(ChestIcon, only_the_main_dimensions_scale_and_a_still_chest_does_not_shake) {
  // The unscaled body is 90 by 60, so 1.8 gives 162 by 108.
  EXPECT_EQ(ChestIcon::body_size(1.8f), (eng::Vec2{162.0f, 108.0f}));
  EXPECT_EQ(ChestIcon::shake_offset(0.37, 0.0f), (eng::Vec2{0.0f, 0.0f}));
  const eng::Vec2 o = ChestIcon::shake_offset(0.37, 4.5f);
  EXPECT_LE(std::abs(o.x), 4.5f);
  // The vertical shake is limited to 0.6 of the magnitude, here 2.7; the tiny extra covers float
  // rounding.
  EXPECT_LE(std::abs(o.y), 4.5f * 0.6f + 1e-6f);
}

TEST(ChestIcon, it_is_animated_exactly_while_a_field_is_away_from_zero_and_knows_only_catalogue_types) {
  ChestIcon icon;
  // An id outside the catalogue falls back to "common", but the scale passed with it is still
  // used.
  icon.setup("no_such_chest", 0.88f);
  EXPECT_EQ(icon.type_id, "common");
  EXPECT_FLOAT_EQ(icon.size_scale, 0.88f);
  EXPECT_FALSE(icon.is_animated());
  // Pointers to members let one loop set each field alone and put it back to zero, so a field that
  // is_animated() ignores would show up. Negative values count as movement too.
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

// Chests and discs drawn frame after frame on a software target with the texture cache.
struct IconDrawing : ::testing::Test {
  IconDrawing() { canvas.set_texture_cache(&cache); }
  void frame() {
    tree.frame(1.0 / 60.0);
    // Without clearing, pixels of the frame before would remain and could satisfy a colour check.
    target.clear();
    canvas.begin_frame(target.renderer());
    eng::CanvasItem::draw_tree(canvas, tree.get_root());
    canvas.end_frame();
  }
  eng::ManualClock clock;
  eng::SceneTree tree{clock, eng::ClockDrive::BY_TREE};
  vx_test::SoftwareTarget target{400, 300};
  eng::TextureCache cache;
  eng::Canvas canvas;
};

TEST_F(IconDrawing, a_still_chest_is_painted_once_and_repainted_only_while_a_field_is_away_from_zero) {
  auto* a = tree.get_root().create_child<ChestIcon>();
  auto* b = tree.get_root().create_child<ChestIcon>();
  for (ChestIcon* icon : {a, b}) icon->setup("rare", ChestIcon::CARD_SCALE);
  a->set_position({100, 150});
  b->set_position({300, 150});
  for (int i = 0; i < 5; ++i) frame();
  // One picture for both cards, painted on the first frame.
  EXPECT_EQ(cache.size(), 1);
  EXPECT_EQ(a->paint_count() + b->paint_count(), 1);
  // The band of the body, in the rare chest's colour, comes from the cached picture.
  const auto band = target.rgb(100, 150 + static_cast<int>(60 * ChestIcon::CARD_SCALE / 2));
  const auto band_b = target.rgb(300, 150 + static_cast<int>(60 * ChestIcon::CARD_SCALE / 2));
  EXPECT_EQ(band, band_b);
  EXPECT_GT(band[2], band[0]);

  a->glow = 0.5f;
  for (int i = 0; i < 3; ++i) frame();
  // One painting from the first resting frame and one for each of the three glowing frames.
  EXPECT_EQ(a->paint_count(), 1 + 3);
  a->glow = 0.0f;
  const int painted = a->paint_count();
  // Back at rest, the chest uses the stored picture again, so the count stands still. The cache
  // still holds one entry, so the glowing frames added none.
  for (int i = 0; i < 3; ++i) frame();
  EXPECT_EQ(a->paint_count(), painted);
  EXPECT_EQ(cache.size(), 1);
}

TEST_F(IconDrawing, discs_of_one_look_share_one_cached_picture_of_their_two_colours) {
  const RingedDisc::Look look{36.0f, {0.6f, 0.1f, 0.1f, 1.0f}, 30.0f, {0.1f, 0.1f, 0.9f, 1.0f}};
  tree.get_root().create_child<RingedDisc>(look, eng::Vec2{80, 80});
  tree.get_root().create_child<RingedDisc>(look, eng::Vec2{200, 80});
  // Same radii, but the inner disc has the colour of the ring, so it needs its own picture: three
  // discs, two cache entries.
  auto* other = tree.get_root().create_child<RingedDisc>(RingedDisc::Look{look.outer_radius, look.outer, 30.0f, look.outer},
                                                         eng::Vec2{320, 80});
  for (int i = 0; i < 3; ++i) frame();
  EXPECT_EQ(cache.size(), 2);
  EXPECT_NE(other->art_key(), RingedDisc(look, {}).art_key());
  for (const int x : {80, 200}) {
    SCOPED_TRACE(x);
    // 33 px from the centre lies between the inner radius 30 and the outer 36, so it hits the
    // ring; 40 px is past the edge and shows the cleared black.
    const auto centre = target.rgb(x, 80), ring = target.rgb(x + 33, 80), outside = target.rgb(x + 40, 80);
    EXPECT_GT(centre[2], 200);
    EXPECT_GT(ring[0], 130);
    EXPECT_LT(ring[2], 60);
    EXPECT_EQ(outside, (std::array<int, 3>{0, 0, 0}));
  }
}

}  // namespace
}  // namespace vx
