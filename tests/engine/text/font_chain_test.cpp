/*
 * Measures text through a FontChain and draws it through a Canvas into a software target, then
 * judges the result by reading pixels back. The fixture joins the parts: the canvas draws with the
 * fixture's fonts, and the shared style starts at size 40. Pixel tests draw between begin_frame
 * and end_frame and count bright or coloured pixels in a box afterwards. Tests that need real
 * glyphs first assert that the fonts are ready, so a missing font stops them early.
 */
#include "engine/text/font_chain.h"

#include "engine/core/log.h"
#include "engine/draw/canvas.h"
#include "tests/support/software_target.h"
#include "tests/support/test_fonts.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace eng {
namespace {

class FontChainTest : public ::testing::Test {
protected:
  FontChainTest() : target(400, 120), fonts(vx_test::fonts_dir()) {
    canvas.set_fonts(&fonts);
    style.size = 40;
  }
  // This body runs before any member is destroyed, so the glyph textures are released while the
  // target still exists.
  ~FontChainTest() override { fonts.clear_textures(); }

  // Pixels in the box whose channels differ by more than `spread` (colour) or that are bright.
  int count(int x0, int y0, int x1, int y1, bool coloured) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const auto p = target.rgb(x, y);
        const int spread = std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]});
        // White or grey edge pixels have equal channels, so their spread is 0 and they never count
        // as coloured. The bright test looks at red alone, which is enough for white text.
        if (coloured ? spread > 60 : p[0] > 200) ++n;
      }
    return n;
  }

  vx_test::SoftwareTarget target;
  FontChain fonts;
  Canvas canvas;
  TextStyle style;
};

TEST_F(FontChainTest, measures_lines_and_wrapped_text) {
  ASSERT_TRUE(fonts.is_ready());
  const float lh = fonts.line_height(style);
  EXPECT_GT(lh, 40.0f);
  EXPECT_GT(fonts.measure_width("Счёт 12", style), fonts.measure_width("Счёт", style));
  EXPECT_FLOAT_EQ(fonts.measure("Счёт\nХоды", style).y, 2 * lh);
  // The wrap width is the measured width of the first two words, so they fit exactly and the third
  // must go to a second line.
  const float first = fonts.measure_width("Уровень семь", style);
  const Vec2 wrapped = fonts.measure("Уровень семь пройден", style, first);
  EXPECT_FLOAT_EQ(wrapped.x, first);
  EXPECT_FLOAT_EQ(wrapped.y, 2 * lh);
}

TEST_F(FontChainTest, emoji_come_from_the_emoji_font_as_one_cluster) {
  ASSERT_TRUE(fonts.is_ready());
  const float gem = fonts.measure_width("💎", style);
  EXPECT_GT(gem, 30.0f);  // the UI font has no gem: a missing glyph would be narrow
  // The variation selector and ZWJ sequence do not add width of their own.
  EXPECT_FLOAT_EQ(fonts.measure_width("💎\uFE0F", style), gem);
  // Drawn one by one, the three faces would take about three gem widths; staying under two shows
  // that they were joined.
  const float family = fonts.measure_width("👨\u200D👩\u200D👧", style);
  EXPECT_LT(family, 2.0f * gem);
}

TEST_F(FontChainTest, draws_cyrillic_in_the_style_colour_and_emoji_in_their_own_colours) {
  ASSERT_TRUE(fonts.is_ready());
  canvas.begin_frame(target.renderer());
  canvas.draw_text("Жук", {10, 10}, style);
  canvas.draw_text("💎🔥", {250, 10}, style);
  canvas.end_frame();
  EXPECT_GT(count(10, 10, 200, 60, false), 150);  // white strokes of the letters
  EXPECT_EQ(count(10, 10, 200, 60, true), 0);     // and nothing tinted
  EXPECT_GT(count(250, 10, 350, 60, true), 300);  // the gem and the flame are coloured
}

TEST_F(FontChainTest, smileys_and_animal_faces_the_ui_font_also_has_are_drawn_as_coloured_pictures) {
  ASSERT_TRUE(fonts.is_ready());
  canvas.begin_frame(target.renderer());
  canvas.draw_text("😭😀", {10, 10}, style);  // the UI font has plain glyphs for both
  canvas.draw_text("🐭", {250, 10}, style);
  canvas.end_frame();
  EXPECT_GT(count(10, 10, 200, 60, true), 300);
  EXPECT_GT(count(250, 10, 350, 60, true), 100);
}

TEST_F(FontChainTest, steady_frames_render_no_new_glyphs_even_when_numbers_change) {
  ASSERT_TRUE(fonts.is_ready());
  const auto frame = [&](const char* text) {
    canvas.begin_frame(target.renderer());
    canvas.draw_text(text, {0, 0}, style);
    canvas.draw_text("Комбо ×4 — 💎", {0, 50}, style);
    canvas.end_frame();
  };
  // The first frame shows all ten digits, so the numbers in the later frames need no glyph that
  // has not been rendered already.
  frame("Frame 0123456789");
  const int rendered = fonts.render_count();
  frame("Frame 120");
  frame("Frame 987");
  EXPECT_EQ(fonts.render_count(), rendered);
  EXPECT_LE(canvas.submit_count(), 2);  // one atlas page and one emoji texture
}

TEST_F(FontChainTest, outline_draws_around_the_glyphs) {
  ASSERT_TRUE(fonts.is_ready());
  // On blue, the background has neither red nor green, so it enters neither of the two counts
  // below.
  target.clear(0, 0, 255);
  style.outline = 3;
  style.outline_color = Color{1.0f, 0.0f, 0.0f};
  canvas.begin_frame(target.renderer());
  canvas.draw_text("I", {20, 10}, style);
  canvas.end_frame();
  int red = 0, white = 0;
  for (int y = 10; y < 60; ++y)
    for (int x = 10; x < 50; ++x) {
      const auto p = target.rgb(x, y);
      // Outline and fill are both high in red; green tells them apart, being low in the outline
      // and high in the white fill.
      if (p[0] > 200 && p[1] < 60) ++red;
      if (p[0] > 200 && p[1] > 200) ++white;
    }
  EXPECT_GT(white, 50);
  EXPECT_GT(red, 40);
}

TEST_F(FontChainTest, a_missing_font_folder_draws_nothing_and_says_so) {
  LogCapture log;
  FontChain missing("/nonexistent/fonts");
  EXPECT_FALSE(missing.is_ready());
  canvas.set_fonts(&missing);
  canvas.begin_frame(target.renderer());
  canvas.draw_text("Счёт", {0, 0}, style);
  canvas.end_frame();
  // The box is the whole 400 by 120 target, so a bright pixel anywhere would fail the test.
  EXPECT_EQ(count(0, 0, 400, 120, false), 0);
  EXPECT_TRUE(log.contains("cannot open font"));
}

}  // namespace
}  // namespace eng
