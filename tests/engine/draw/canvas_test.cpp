#include "engine/draw/canvas.h"

#include "engine/draw/texture_cache.h"
#include "tests/support/software_target.h"

#include <gtest/gtest.h>

#include <array>

namespace eng {
namespace {

const Color RED{1.0f, 0.0f, 0.0f, 1.0f};

class CanvasTest : public ::testing::Test {
protected:
  CanvasTest() : target(160, 120) { canvas.begin_frame(target.renderer()); }

  vx_test::SoftwareTarget target;
  Canvas canvas;
};

TEST_F(CanvasTest, a_circle_is_solid_inside_and_blended_at_its_edge) {
  canvas.draw_circle({50, 50}, 20.5f, RED);
  canvas.end_frame();
  EXPECT_EQ(target.rgb(50, 50)[0], 255);
  EXPECT_EQ(target.rgb(66, 50)[0], 255);
  const int edge = target.rgb(70, 50)[0];  // the pixel whose centre lies on the circle
  EXPECT_GT(edge, 40);
  EXPECT_LT(edge, 215);
  EXPECT_EQ(target.rgb(73, 50)[0], 0);
  EXPECT_EQ(target.rgb(50, 50)[1], 0);
}

TEST_F(CanvasTest, untextured_shapes_go_out_in_one_geometry_call) {
  for (int i = 0; i < 50; ++i) {
    canvas.draw_circle({static_cast<float>(i * 3), 40}, 6, RED);
    canvas.draw_rounded_rect({static_cast<float>(i), 60, 20, 20}, 5, RED);
    canvas.draw_line({0, 0}, {100, static_cast<float>(i)}, RED, 2);
  }
  canvas.end_frame();
  EXPECT_EQ(canvas.submit_count(), 1);
}

TEST_F(CanvasTest, transform_and_modulate_stacks_apply_and_pop) {
  canvas.push_transform(Transform2D::translation({100, 0}));
  canvas.push_modulate(Color{0.0f, 1.0f, 1.0f, 1.0f});  // takes red away: what was red draws black
  canvas.push_modulate(Color{1.0f, 1.0f, 1.0f, 1.0f});
  canvas.pop_modulate();
  canvas.draw_rect({0, 0, 20, 20}, Color{1.0f, 1.0f, 0.0f});
  canvas.pop_modulate();
  canvas.pop_transform();
  canvas.draw_rect({0, 0, 20, 20}, RED);
  canvas.end_frame();
  EXPECT_EQ(target.rgb(110, 10)[0], 0);
  EXPECT_EQ(target.rgb(110, 10)[1], 255);
  EXPECT_EQ(target.rgb(10, 10)[0], 255);
}

TEST_F(CanvasTest, clip_rect_keeps_drawing_inside_and_nests_by_intersection) {
  canvas.push_clip_rect({0, 0, 80, 120});
  canvas.push_clip_rect({40, 0, 100, 60});  // only 40..80 x 0..60 remains
  canvas.draw_rect({0, 0, 160, 120}, RED);
  canvas.pop_clip_rect();
  canvas.pop_clip_rect();
  canvas.end_frame();
  EXPECT_EQ(target.rgb(60, 30)[0], 255);
  EXPECT_EQ(target.rgb(20, 30)[0], 0);
  EXPECT_EQ(target.rgb(100, 30)[0], 0);
  EXPECT_EQ(target.rgb(60, 90)[0], 0);
}

TEST_F(CanvasTest, style_box_draws_border_over_background_inside_the_rect) {
  StyleBox box;
  box.bg_color = Color{0.0f, 0.0f, 1.0f};
  box.border_color = RED;
  box.border_width = 4;
  box.corner_radius = 6;
  canvas.draw_style_box({20, 20, 100, 60}, box);
  canvas.end_frame();
  EXPECT_EQ(target.rgb(70, 50)[2], 255);   // inside: background
  EXPECT_EQ(target.rgb(70, 22)[0], 255);   // within the border width
  EXPECT_EQ(target.rgb(70, 17)[0], 0);     // outside the rect: nothing
}

TEST_F(CanvasTest, cached_art_is_painted_once_and_looks_like_the_direct_drawing) {
  TextureCache cache;
  canvas.set_texture_cache(&cache);
  int paints = 0;
  const auto gem = [&](Canvas& c) {
    ++paints;
    c.draw_circle({20, 20}, 15.5f, RED);
  };
  canvas.draw_cached("gem:red:40", {40, 40}, gem, {0, 0, 40, 40});
  canvas.draw_cached("gem:red:40", {40, 40}, gem, {80, 0, 40, 40});
  canvas.draw_circle({20, 80}, 15.5f, RED);
  canvas.end_frame();
  EXPECT_EQ(paints, 1);
  EXPECT_EQ(cache.size(), 1);
  EXPECT_EQ(target.rgb(100, 20)[0], 255);
  // The antialiased edge must not come out darker from the cache (alpha counted twice).
  for (int x = 33; x <= 37; ++x) {
    SCOPED_TRACE(x);
    EXPECT_NEAR(target.rgb(x, 20)[0], target.rgb(x, 80)[0], 12);
    EXPECT_NEAR(target.rgb(80 + x, 20)[0], target.rgb(x, 80)[0], 12);
  }
  cache.clear();
  EXPECT_EQ(cache.size(), 0);
}

TEST_F(CanvasTest, an_opaque_background_goes_out_unblended_and_what_follows_still_blends) {
  const Color blue{0.0f, 0.0f, 1.0f};
  const Vec2 screen[4] = {{0, 0}, {160, 0}, {160, 120}, {0, 120}};
  const Color corners[4] = {blue, blue, blue, blue};
  canvas.set_antialiasing(Antialiasing::OFF);
  canvas.draw_polygon(screen, corners);
  canvas.draw_rect({0, 0, 20, 20}, RED);  // opaque too: joins the unblended batch
  canvas.set_antialiasing(Antialiasing::ON);
  canvas.draw_circle({80, 60}, 20, Color{1.0f, 0.0f, 0.0f, 0.5f});
  canvas.draw_rect({120, 0, 20, 20}, RED);  // opaque after blended shapes: no new batch
  canvas.end_frame();
  EXPECT_EQ(canvas.submit_count(), 2);
  EXPECT_EQ(target.rgb(10, 10)[0], 255);
  // Half red over blue: both halves show, nothing is copied with its alpha.
  const auto mixed = target.rgb(80, 60);
  EXPECT_NEAR(mixed[0], 128, 2);
  EXPECT_NEAR(mixed[2], 127, 2);
  EXPECT_EQ(target.rgb(130, 10)[0], 255);
  // Whoever draws on the renderer next still blends.
  SDL_BlendMode mode = SDL_BLENDMODE_NONE;
  SDL_GetRenderDrawBlendMode(target.renderer(), &mode);
  EXPECT_EQ(mode, SDL_BLENDMODE_BLEND);
}

TEST_F(CanvasTest, a_heavy_frame_goes_out_in_bounded_batches_in_drawing_order) {
  // Many small circles, then one red square over the first of them.
  int circles = 0;
  for (; canvas.pending().indices.size() + canvas.submit_count() * Canvas::BATCH_INDICES <
         Canvas::BATCH_INDICES * 5 / 2;
       ++circles) {
    canvas.draw_circle({static_cast<float>(10 + circles % 140), static_cast<float>(10 + circles % 100)}, 4,
                       Color{0.0f, 1.0f, 0.0f});
    EXPECT_LT(canvas.pending().indices.size(), Canvas::BATCH_INDICES + 200);
  }
  canvas.draw_rect({5, 5, 10, 10}, RED);
  canvas.end_frame();
  EXPECT_EQ(canvas.submit_count(), 3);
  EXPECT_EQ(target.rgb(10, 10)[0], 255);
  EXPECT_EQ(target.rgb(10, 10)[1], 0);
  EXPECT_GT(target.rgb(100, 60)[1], 200);  // a circle from a later batch
}

TEST_F(CanvasTest, circles_keep_their_place_and_size_under_turned_scaled_and_squashed_transforms) {
  struct Case {
    const char* name;
    Transform2D transform;
    Vec2 inside, outside;
  };
  const Case cases[] = {
      {"moved", Transform2D::translation({50, 50}), {57, 50}, {62, 50}},
      {"scaled", Transform2D::translation({50, 50}) * Transform2D::scaling({2, 2}), {67, 50}, {72, 50}},
      {"turned and scaled", Transform2D::translation({50, 50}) * Transform2D::rotation(0.7f) * Transform2D::scaling({2, 2}),
       {50, 67}, {50, 72}},
      {"squashed", Transform2D::translation({50, 50}) * Transform2D::scaling({2, 1}), {67, 50}, {50, 62}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    target.clear();
    canvas.begin_frame(target.renderer());
    canvas.push_transform(c.transform);
    canvas.draw_circle({0, 0}, 10, RED);
    canvas.pop_transform();
    canvas.end_frame();
    EXPECT_EQ(target.rgb(50, 50)[0], 255);
    EXPECT_EQ(target.rgb(static_cast<int>(c.inside.x), static_cast<int>(c.inside.y))[0], 255);
    EXPECT_EQ(target.rgb(static_cast<int>(c.outside.x), static_cast<int>(c.outside.y))[0], 0);
  }
}

TEST_F(CanvasTest, added_shapes_brighten_what_they_cover_where_mixed_ones_grey_it) {
  // Half-alpha orange over dark blue: mixed, the blue is halved toward brown; added, it stays and
  // the orange's light comes on top.
  struct Case {
    const char* name;
    BlendMode mode;
    std::array<int, 3> expected;
  };
  const Case cases[] = {
      {"mix", BlendMode::MIX, {128, 79, 35}},
      {"add", BlendMode::ADD, {128, 79, 70}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    target.clear(0, 0, 70);
    canvas.begin_frame(target.renderer());
    canvas.draw_rect({0, 0, 40, 40}, Color{0.0f, 0.0f, 0.0f, 0.0f});
    canvas.push_blend(c.mode);
    canvas.draw_rect({10, 10, 20, 20}, Color{1.0f, 0.62f, 0.0f, 0.5f});
    canvas.pop_blend();
    canvas.draw_rect({50, 10, 20, 20}, Color{1.0f, 0.62f, 0.0f, 0.5f});  // after the pop: mixed again
    canvas.end_frame();
    const auto in = target.rgb(20, 20);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(in[static_cast<std::size_t>(k)], c.expected[static_cast<std::size_t>(k)], 2);
    EXPECT_NEAR(target.rgb(60, 20)[2], 35, 2);
    EXPECT_EQ(canvas.blend(), BlendMode::MIX);
    // Whoever draws on the renderer next still mixes.
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(target.renderer(), &mode);
    EXPECT_EQ(mode, SDL_BLENDMODE_BLEND);
  }
}

TEST_F(CanvasTest, items_that_each_push_the_same_clip_share_one_batch) {
  // Forty shapes, each inside its own push and pop of one clip, between two unclipped ones: the
  // clip goes to the renderer once, when the first clipped shape is drawn, and once more for the end.
  canvas.draw_rect({0, 0, 10, 10}, RED);
  for (int i = 0; i < 40; ++i) {
    canvas.push_clip_rect({0, 60, 160, 60});
    canvas.draw_rect({static_cast<float>(i * 3), 50, 20, 20}, RED);
    canvas.pop_clip_rect();
  }
  canvas.draw_rect({150, 0, 10, 10}, RED);
  canvas.end_frame();
  EXPECT_EQ(canvas.submit_count(), 3);
  EXPECT_EQ(target.rgb(5, 5)[0], 255);
  EXPECT_EQ(target.rgb(155, 5)[0], 255);
  EXPECT_GE(target.rgb(20, 65)[0], 250);  // clipped shapes show below the clip's top
  EXPECT_EQ(target.rgb(20, 55)[0], 0);    // and nowhere above it
}

TEST_F(CanvasTest, a_tapered_line_narrows_and_fades_as_one_strip) {
  // From nothing at the left to 20 px of full red at the right, in one piece.
  const Vec2 points[3] = {{10, 60}, {80, 60}, {150, 60}};
  const float widths[3] = {0.0f, 10.0f, 20.0f};
  const Color colors[3] = {RED.with_alpha(0.0f), RED.with_alpha(0.5f), RED};
  canvas.draw_tapered_line(points, widths, colors);
  canvas.end_frame();
  EXPECT_EQ(canvas.submit_count(), 1);
  auto height_at = [&](int x) {
    int h = 0;
    for (int y = 0; y < 120; ++y) h += target.rgb(x, y)[0] > 0 ? 1 : 0;
    return h;
  };
  EXPECT_NEAR(height_at(145), 20, 2);
  EXPECT_NEAR(height_at(80), 11, 2);
  EXPECT_LE(height_at(20), 3);
  // Full red at the wide end, about half over black in the middle, and brightening toward the end
  // with no step where the segments meet.
  EXPECT_GE(target.rgb(148, 60)[0], 250);
  EXPECT_NEAR(target.rgb(80, 60)[0], 128, 6);
  for (int x = 60; x < 100; ++x) EXPECT_LE(target.rgb(x, 60)[0], target.rgb(x + 1, 60)[0] + 1) << x;
}

TEST_F(CanvasTest, unbalanced_pops_are_refused_without_breaking_the_frame) {
  canvas.pop_transform();
  canvas.pop_modulate();
  canvas.pop_blend();
  canvas.pop_clip_rect();
  canvas.draw_rect({0, 0, 10, 10}, RED);
  canvas.end_frame();
  EXPECT_EQ(target.rgb(5, 5)[0], 255);
}

}  // namespace
}  // namespace eng
