// How the canvas batches on the accelerated renderer: pictures of one atlas page, text on it,
// plain and added shapes and clipped drawing all go out in one call; only a texture off the pages
// splits the batch. And how the pages fill (on the software renderer, which draws the same).
#include "engine/draw/canvas.h"

#include "engine/draw/texture.h"
#include "engine/draw/texture_cache.h"
#include "engine/text/font_chain.h"
#include "tests/support/gl_target.h"
#include "tests/support/software_target.h"
#include "tests/support/test_fonts.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace eng {
namespace {

const Color RED{1.0f, 0.0f, 0.0f, 1.0f};
const Color BLUE{0.0f, 0.0f, 1.0f, 1.0f};

void square(Canvas& c, Color color) { c.draw_rect({0, 0, 20, 20}, color); }

class CanvasBatchingTest : public ::testing::Test {
protected:
  void SetUp() override {
    if (!target.ok()) GTEST_SKIP() << "no GL renderer here";
    canvas.set_texture_cache(&cache);
    canvas.begin_frame(target.renderer());
    // Paint both pictures before the frame that is counted.
    canvas.draw_cached("red", {20, 20}, [](Canvas& c) { square(c, RED); }, {0, 0, 20, 20});
    canvas.draw_cached("blue", {20, 20}, [](Canvas& c) { square(c, BLUE); }, {0, 0, 20, 20});
    canvas.end_frame();
    target.clear();
    canvas.begin_frame(target.renderer());
  }
  void TearDown() override { cache.clear(); }

  void red(Rect2 dest) { canvas.draw_cached("red", {20, 20}, [](Canvas& c) { square(c, RED); }, dest); }
  void blue(Rect2 dest) { canvas.draw_cached("blue", {20, 20}, [](Canvas& c) { square(c, BLUE); }, dest); }

  vx_test::GlTarget target{160, 120};
  TextureCache cache;
  Canvas canvas;
};

TEST_F(CanvasBatchingTest, pictures_shapes_added_shapes_and_clips_on_one_page_go_out_in_one_call) {
  ASSERT_TRUE(cache.is_premultiplied());
  red({0, 0, 20, 20});
  canvas.draw_circle({40, 10}, 8, Color{0.0f, 1.0f, 0.0f, 1.0f});
  blue({60, 0, 20, 20});
  canvas.push_blend(BlendMode::ADD);
  canvas.draw_rect({60, 0, 20, 20}, Color{1.0f, 0.0f, 0.0f, 0.5f});  // added over the blue
  canvas.pop_blend();
  canvas.push_clip_rect({100, 0, 10, 120});
  red({100, 0, 20, 20});  // only its left half shows
  canvas.draw_rect({100, 30, 40, 10}, BLUE);
  canvas.pop_clip_rect();
  blue({0, 60, 20, 20});
  canvas.end_frame();
  EXPECT_EQ(canvas.submit_count(), 1);

  EXPECT_EQ(target.rgb(10, 10), (std::array<int, 3>{255, 0, 0}));
  EXPECT_EQ(target.rgb(40, 10), (std::array<int, 3>{0, 255, 0}));
  const auto added = target.rgb(70, 10);  // blue kept whole, half of red light on top
  EXPECT_NEAR(added[0], 128, 2);
  EXPECT_EQ(added[2], 255);
  EXPECT_EQ(target.rgb(105, 10)[0], 255);
  EXPECT_EQ(target.rgb(110, 10)[0], 0);  // the first column past the clip
  EXPECT_EQ(target.rgb(109, 35)[2], 255);
  EXPECT_EQ(target.rgb(110, 35)[2], 0);
  EXPECT_EQ(target.rgb(10, 70)[2], 255);
}

TEST_F(CanvasBatchingTest, a_texture_off_the_pages_splits_the_batch_and_shapes_after_it_rejoin_the_page) {
  const std::array<std::uint8_t, 4> white{255, 255, 255, 255};
  auto own = Texture::from_rgba(target.renderer(), white.data(), 1, 1);
  ASSERT_TRUE(own.has_value());
  red({0, 0, 20, 20});
  canvas.draw_texture(*own, {30, 0, 20, 20}, BLUE);
  canvas.draw_rect({60, 0, 20, 20}, RED);
  red({90, 0, 20, 20});
  canvas.end_frame();
  EXPECT_EQ(canvas.submit_count(), 3);
  EXPECT_EQ(target.rgb(40, 10)[2], 255);
  EXPECT_EQ(target.rgb(70, 10)[0], 255);
  EXPECT_EQ(target.rgb(100, 10)[0], 255);
}

TEST_F(CanvasBatchingTest, text_shares_the_page_of_the_pictures_around_it) {
  FontChain fonts(vx_test::fonts_dir());
  ASSERT_TRUE(fonts.is_ready());
  canvas.set_fonts(&fonts);
  TextStyle style;
  style.size = 20;
  red({0, 0, 20, 20});
  canvas.draw_text("Ёж 42", {30, 0}, style);
  blue({0, 60, 20, 20});
  canvas.draw_text("Ёж 42", {30, 60}, style);
  canvas.end_frame();
  // The first frame places the glyphs (and goes out around them); the next one is one batch.
  target.clear();
  canvas.begin_frame(target.renderer());
  red({0, 0, 20, 20});
  canvas.draw_text("Ёж 42", {30, 0}, style);
  blue({0, 60, 20, 20});
  canvas.draw_text("Ёж 42", {30, 60}, style);
  canvas.end_frame();
  EXPECT_EQ(canvas.submit_count(), 1);
  EXPECT_EQ(cache.page_count(), 1);
  int lit = 0;
  for (int x = 30; x < 100; ++x)
    for (int y = 0; y < 25; ++y) lit += target.rgb(x, y)[0] > 200 ? 1 : 0;
  EXPECT_GT(lit, 40);
  fonts.clear_textures();
}

TEST(TextureCachePages, a_full_page_opens_another_and_every_picture_keeps_its_own_pixels) {
  // Pages of 64 x 64 hold few 20 x 20 pictures: ten of them take three pages, and each one,
  // drawn back, shows its own colour.
  vx_test::SoftwareTarget target(320, 40);
  TextureCache cache(64, 8);
  Canvas canvas;
  canvas.set_texture_cache(&cache);
  const auto colour_of = [](int i) { return Color{(i % 3) / 2.0f, (i / 3 % 3) / 2.0f, (i / 9) / 1.0f, 1.0f}; };
  for (int pass = 0; pass < 2; ++pass) {
    canvas.begin_frame(target.renderer());
    for (int i = 0; i < 10; ++i) {
      const Color c = colour_of(i);
      canvas.draw_cached("pic" + std::to_string(i), {20, 20}, [c](Canvas& p) { square(p, c); },
                         {static_cast<float>(i * 30), 10, 20, 20});
    }
    canvas.end_frame();
  }
  EXPECT_EQ(cache.page_count(), 3);
  EXPECT_EQ(cache.size(), 10);
  EXPECT_EQ(canvas.submit_count(), 3);  // one batch a page: the pictures come in page order
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    const Color c = colour_of(i);
    const auto p = target.rgb(i * 30 + 10, 20);
    EXPECT_NEAR(p[0], static_cast<int>(c.r * 255.0f), 2);
    EXPECT_NEAR(p[1], static_cast<int>(c.g * 255.0f), 2);
    EXPECT_NEAR(p[2], static_cast<int>(c.b * 255.0f), 2);
  }
}

TEST(TextureCachePages, a_tall_picture_does_not_leave_a_tall_band_empty_beside_small_ones) {
  // One 100 px tall picture, then 30 small ones: on 256 x 256 pages they all fit on one page only
  // if the small ones get shelves of their own height.
  vx_test::SoftwareTarget target(8, 8);
  TextureCache cache(256, 8);
  Canvas canvas;
  canvas.set_texture_cache(&cache);
  canvas.begin_frame(target.renderer());
  canvas.draw_cached("tall", {60, 100}, [](Canvas& p) { square(p, RED); }, {0, 0, 6, 6});
  for (int i = 0; i < 30; ++i)
    canvas.draw_cached("small" + std::to_string(i), {40, 20}, [](Canvas& p) { square(p, BLUE); }, {0, 0, 6, 6});
  canvas.end_frame();
  EXPECT_EQ(cache.page_count(), 1);
}

}  // namespace
}  // namespace eng
