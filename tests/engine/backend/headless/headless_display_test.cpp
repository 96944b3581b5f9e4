/*
 * Draws through a display that needs no visible window, saves the result as a PNG and checks
 * single pixels of the file read back. Each test makes its display with the software renderer,
 * clears it to black, draws between the canvas's begin_frame and end_frame, and takes the
 * screenshot before anything is presented. The fixture covers the default size, where window and
 * logical points coincide. The last test gives its own window sizes, and there the logical screen
 * is scaled and may leave bars.
 */
#include "engine/backend/headless/headless_display.h"

#include "engine/backend/headless/png_image.h"
#include "engine/draw/canvas.h"
#include "engine/text/font_chain.h"
#include "tests/support/test_fonts.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace eng {
namespace {

class HeadlessDisplayTest : public ::testing::Test {
protected:
  void SetUp() override {
    display = HeadlessDisplay::create(HeadlessRenderer::SOFTWARE);
    ASSERT_NE(display, nullptr);
    png = std::filesystem::temp_directory_path() /
          ("headless_display_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".png");
  }
  // Runs after a failed ASSERT too, and removing a file that was never written is not an error.
  void TearDown() override { std::filesystem::remove(png); }

  std::unique_ptr<HeadlessDisplay> display;
  std::filesystem::path png;
};

TEST_F(HeadlessDisplayTest, software_screenshot_shows_an_antialiased_circle_cyrillic_and_a_colour_emoji) {
  EXPECT_TRUE(display->is_software());
  EXPECT_EQ(display->renderer_name(), "software");
  EXPECT_EQ(display->logical_size(), Vec2(720, 1280));

  FontChain fonts(vx_test::fonts_dir());
  ASSERT_TRUE(fonts.is_ready());
  Canvas canvas;
  canvas.set_fonts(&fonts);
  SDL_SetRenderDrawColor(display->renderer(), 0, 0, 0, 255);
  SDL_RenderClear(display->renderer());
  canvas.begin_frame(display->renderer());
  // Pixel 250 has its centre at 250.5, which is 50.5 from the circle's centre, so the rim cuts
  // that pixel about in half. Its green should be near the middle of the range, while pixel 253
  // lies fully outside.
  canvas.draw_circle({200, 200}, 50.5f, Color{0.0f, 1.0f, 0.0f});
  TextStyle style;
  style.size = 48;
  canvas.draw_text("Привет", {100, 400}, style);
  canvas.draw_text("💎", {100, 600}, style);
  canvas.end_frame();
  // Taken before present, because SDL does not keep the back buffer's contents after it.
  ASSERT_TRUE(display->screenshot(png));
  display->present();
  // Textures belong to the renderer that made them, so they are dropped while the display still
  // exists.
  fonts.clear_textures();

  const auto image = PngImage::read(png);
  ASSERT_TRUE(image.has_value());
  ASSERT_EQ(image->width, 720);
  ASSERT_EQ(image->height, 1280);
  EXPECT_EQ(image->pixel(200, 200)[1], 255);             // circle centre at full colour
  const int edge = image->pixel(250, 200)[1];             // pixel centre on the rim
  EXPECT_GT(edge, 40);
  EXPECT_LT(edge, 215);
  EXPECT_EQ(image->pixel(253, 200)[1], 0);

  // Counts pixels in a box around each text rather than comparing shapes, so small differences in
  // glyph rendering do not matter.
  int lit = 0, coloured = 0;
  for (int y = 400; y < 460; ++y)
    for (int x = 100; x < 400; ++x) lit += image->pixel(x, y)[0] > 200 ? 1 : 0;
  for (int y = 600; y < 660; ++y)
    for (int x = 100; x < 170; ++x) {
      const auto p = image->pixel(x, y);
      // The gap between the strongest and weakest channel is 0 for white, grey or black, so a
      // glyph drawn in one plain tone would not count as a colour emoji.
      coloured += std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) > 60 ? 1 : 0;
    }
  EXPECT_GT(lit, 400);
  EXPECT_GT(coloured, 400);
  EXPECT_EQ(image->pixel(50, 1000)[0], 0);
}

TEST_F(HeadlessDisplayTest, software_surface_maps_window_points_unchanged) {
  // Window and logical screen are both 720 by 1280 here, so the match can be exact.
  EXPECT_EQ(display->window_to_logical({123, 456}), Vec2(123, 456));
}

TEST(HeadlessDisplayWindow, draws_the_logical_screen_into_the_window_pixels_and_maps_points_back) {
  struct Case {
    const char* name;
    SDL_Point window;
    Vec2 logical;
    SDL_Point lit;    // a window pixel inside the logical screen
    SDL_Point bar;    // a window pixel outside it, or {-1, -1} when the screen fills the window
    Vec2 window_point;
    Vec2 logical_point;
  };
  // The tall window scales by 1080 / 720 = 1.5 and is filled completely; its lit pixel at y = 2395
  // would be dark if the logical height had stayed at 1280, which ends at 1920. The landscape
  // window scales by 720 / 1280 = 0.5625, so the screen is 405 pixels wide with about 437 of bar
  // on either side, and x = 10 falls in a bar.
  const Case cases[] = {
      {"tall phone", {1080, 2400}, {720, 1600}, {540, 2395}, {-1, -1}, {540, 1200}, {360, 800}},
      {"landscape with bars", {1280, 720}, {720, 1280}, {640, 360}, {10, 360}, {640, 360}, {360, 640}},
  };
  const auto png = std::filesystem::temp_directory_path() /
                   ("headless_window_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".png");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto display = HeadlessDisplay::create(HeadlessRenderer::SOFTWARE, c.window);
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->logical_size(), c.logical);
    EXPECT_FALSE(display->follow_window());  // nothing changed since it was made

    SDL_SetRenderDrawColor(display->renderer(), 0, 0, 0, 255);
    SDL_RenderClear(display->renderer());
    Canvas canvas;
    canvas.begin_frame(display->renderer());
    // Covers the logical screen exactly, so any pixel still black lies outside it.
    canvas.draw_rect({0, 0, c.logical.x, c.logical.y}, Color{1.0f, 0.0f, 0.0f});
    canvas.end_frame();
    ASSERT_TRUE(display->screenshot(png));

    const auto image = PngImage::read(png);
    ASSERT_TRUE(image.has_value());
    // The screenshot has the window's size in pixels, not the logical size.
    EXPECT_EQ(image->width, c.window.x);
    EXPECT_EQ(image->height, c.window.y);
    EXPECT_EQ(image->pixel(c.lit.x, c.lit.y)[0], 255);
    if (c.bar.x >= 0) {
      EXPECT_EQ(image->pixel(c.bar.x, c.bar.y)[0], 0);
    }
    const Vec2 mapped = display->window_to_logical(c.window_point);
    // The bars would be 437.5 pixels wide, so rounding shifts the picture by a fraction of a
    // pixel, and one window pixel is 1 / 0.5625 = 1.78 logical units.
    EXPECT_NEAR(mapped.x, c.logical_point.x, 2.0f);  // SDL keeps the bars in whole pixels
    EXPECT_NEAR(mapped.y, c.logical_point.y, 2.0f);
  }
  std::filesystem::remove(png);
}

}  // namespace
}  // namespace eng
