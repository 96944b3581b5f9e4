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
  canvas.draw_circle({200, 200}, 50.5f, Color{0.0f, 1.0f, 0.0f});
  TextStyle style;
  style.size = 48;
  canvas.draw_text("Привет", {100, 400}, style);
  canvas.draw_text("💎", {100, 600}, style);
  canvas.end_frame();
  ASSERT_TRUE(display->screenshot(png));
  display->present();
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

  int lit = 0, coloured = 0;
  for (int y = 400; y < 460; ++y)
    for (int x = 100; x < 400; ++x) lit += image->pixel(x, y)[0] > 200 ? 1 : 0;
  for (int y = 600; y < 660; ++y)
    for (int x = 100; x < 170; ++x) {
      const auto p = image->pixel(x, y);
      coloured += std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) > 60 ? 1 : 0;
    }
  EXPECT_GT(lit, 400);
  EXPECT_GT(coloured, 400);
  EXPECT_EQ(image->pixel(50, 1000)[0], 0);
}

TEST_F(HeadlessDisplayTest, software_surface_maps_window_points_unchanged) {
  EXPECT_EQ(display->window_to_logical({123, 456}), Vec2(123, 456));
}

}  // namespace
}  // namespace eng
