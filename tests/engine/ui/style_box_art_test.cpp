/*
 * Draws the same box twice in a frame, once through StyleBoxArt with its cached texture and once
 * directly 200 px to the right, and compares pixels of the two. The cache size then shows which
 * changes of style or size make a new picture.
 */
#include "engine/ui/style_box_art.h"

#include "engine/draw/canvas.h"
#include "engine/draw/texture_cache.h"
#include "tests/support/software_target.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

StyleBox panel_style() {
  StyleBox s;
  s.bg_color = {0.12f, 0.14f, 0.26f, 0.92f};
  s.corner_radius = 18;
  s.border_width = 2;
  s.border_color = {0.65f, 0.8f, 1.0f, 0.16f};
  s.shadow_size = 6;
  s.shadow_color = {0, 0, 0, 0.4f};
  return s;
}

TEST(StyleBoxArt, a_box_is_painted_once_per_style_and_size_and_looks_like_the_direct_drawing) {
  vx_test::SoftwareTarget target(400, 200);
  Canvas canvas;
  TextureCache cache;
  canvas.set_texture_cache(&cache);
  StyleBoxArt art;
  const StyleBox style = panel_style();

  // Three frames with one entry at the end show that later frames reuse the first picture.
  for (int frame = 0; frame < 3; ++frame) {
    canvas.begin_frame(target.renderer());
    art.draw(canvas, {{20, 20}, {160, 80}}, style);
    canvas.draw_style_box({{220, 20}, {160, 80}}, style);
    canvas.end_frame();
  }
  EXPECT_EQ(cache.size(), 1);
  // The box covers x 20 to 180 and y 20 to 100. The points lie in the middle, near the left edge,
  // on the 2 px bottom border and in the shadow below the box.
  for (const Vec2 p : {Vec2{100, 60}, Vec2{22, 60}, Vec2{100, 98}, Vec2{100, 103}}) {
    SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
    const auto cached = target.rgb(static_cast<int>(p.x), static_cast<int>(p.y));
    const auto direct = target.rgb(static_cast<int>(p.x) + 200, static_cast<int>(p.y));
    // Blending through a texture may round differently, so each channel may be off by up to 12 of
    // 255.
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(cached[c], direct[c], 12);
  }

  // A new colour or a new size is another picture.
  StyleBox pressed = style;
  pressed.bg_color = style.bg_color.darkened(0.15f);
  canvas.begin_frame(target.renderer());
  art.draw(canvas, {{20, 20}, {160, 80}}, pressed);
  // One pixel more in height is enough for a new entry: one for the first style, one for the new
  // colour and one for this size make 3.
  art.draw(canvas, {{20, 20}, {160, 81}}, pressed);
  canvas.end_frame();
  EXPECT_EQ(cache.size(), 3);
  EXPECT_NE(StyleBoxArt::fingerprint(style, {160, 80}), StyleBoxArt::fingerprint(pressed, {160, 80}));
}

}  // namespace
}  // namespace eng
