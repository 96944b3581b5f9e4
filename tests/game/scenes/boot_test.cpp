// The boot screen: what it shows, the splash and title timing, and the change to the menu at about 3 s.
#include "game/scenes/boot.h"

#include "engine/io/assets.h"
#include "game/scenes/standard_scenes.h"
#include "tests/game/scenes/scene_rig.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

// Drives the boot scene inside a real scene manager on a clock that moves only when a test runs
// frames, and checks what is on screen at chosen moments. A test calls start(), which registers
// the scenes and shows the boot scene, then run_frames_to() steps time forward. While stepping,
// the first moment the manager is busy goes into menu_asked_at, where -1 means not yet. The checks
// between steps follow one timeline: splash, title, then the change to the menu.
struct BootTest : ::testing::Test, SceneRig {
  eng::Assets assets{VX_SOURCE_DIR "/assets"};
  double menu_asked_at = -1.0;

  // The ASSERT here ends only this helper: if the first scene fails to show, the failure is
  // recorded but the calling test goes on.
  void start(PlatformLine line = PlatformLine::SHOWN, const eng::Assets* from = nullptr) {
    register_standard_scenes(*scenes, SceneServices{i18n, audio, from ? *from : assets, "Desktop", line});
    register_menu_stand_in();
    ASSERT_TRUE(scenes->show_first_scene("boot"));
  }
  // The cast is unchecked, so call this only while the boot scene is current. Once the menu has
  // replaced it, the current scene is a plain Scene.
  Boot* boot() const { return static_cast<Boot*>(scenes->current_scene()); }
  // Frames of 1/60 s, each laid out as drawing does, noting when the menu is asked for.
  void run_frames_to(double t) {
    // The 1e-9 slack absorbs the rounding from adding 1/60 many times; without it a sum just under
    // `t` would cost one more frame.
    while (clock.now() < t - 1e-9) {
      tree.frame(1.0 / 60.0);
      viewport->layout();
      if (menu_asked_at < 0.0 && scenes->is_busy()) menu_asked_at = clock.now();
    }
  }
};

TEST_F(BootTest, shows_the_title_the_platform_line_and_the_splash_over_them) {
  start();
  ASSERT_EQ(scenes->current_scene_key(), "boot");
  Boot* b = boot();
  EXPECT_EQ(b->get_title()->get_text(), "VORNIX");
  EXPECT_FLOAT_EQ(b->get_title()->get_style().size, 56.0f);
  EXPECT_FLOAT_EQ(b->get_title()->get_scale().x, 0.0f);
  EXPECT_EQ(b->get_platform_line()->get_text(), "Platform: Desktop");
  EXPECT_TRUE(b->get_platform_line()->is_visible());
  ASSERT_NE(b->get_splash(), nullptr);
  EXPECT_EQ(b->get_splash()->get_index(), b->get_child_count() - 1);  // on top
  EXPECT_EQ(b->get_splash()->get_mouse_filter(), eng::MouseFilter::IGNORE);

  viewport->layout();
  // The title is centred across, (720 - 440) / 2 = 140, and starts at 0.4 of the height, 512 of
  // 1280. Its pivot is half its size, so the pop-in grows from the middle. The platform line
  // starts at 0.52 of the height, 665.6.
  EXPECT_EQ(b->get_title()->get_rect(), (eng::Rect2{140, 512, 440, 80}));
  EXPECT_EQ(b->get_title()->get_pivot_offset(), (eng::Vec2{220, 40}));
  EXPECT_EQ(b->get_platform_line()->get_rect(), (eng::Rect2{210, 665.6f, 300, 30}));
}

TEST_F(BootTest, the_web_portal_build_hides_the_platform_line) {
  start(PlatformLine::HIDDEN);
  EXPECT_FALSE(boot()->get_platform_line()->is_visible());
}

TEST_F(BootTest, the_splash_breathes_fades_and_goes_then_the_title_pops_in) {
  start();
  Boot* b = boot();
  run_frames_to(0.72);  // the top of the breath, one frame late
  ASSERT_NE(b->get_splash(), nullptr);
  const eng::Control* image = static_cast<const eng::Control*>(b->get_splash()->find_node("SplashImage"));
  EXPECT_NEAR(image->get_scale().x, 1.035f, 0.001f);
  // Half of 720 x 1280: the splash swells about the middle of the screen.
  EXPECT_EQ(image->get_pivot_offset(), (eng::Vec2{360, 640}));
  run_frames_to(1.6);
  ASSERT_NE(b->get_splash(), nullptr);
  EXPECT_LT(b->get_splash()->get_opacity(), 1.0f);
  EXPECT_FLOAT_EQ(b->get_title()->get_scale().x, 0.0f);
  run_frames_to(1.85);
  EXPECT_EQ(b->get_splash(), nullptr);
  EXPECT_GT(b->get_title()->get_scale().x, 0.0f);
  run_frames_to(2.34);
  EXPECT_FLOAT_EQ(b->get_title()->get_scale().x, 1.0f);
  EXPECT_FALSE(scenes->is_busy());
}

TEST_F(BootTest, the_menu_follows_about_three_seconds_after_the_start) {
  start();
  run_frames_to(3.5);
  // The time is read after a frame has run, so it can be late by up to a frame of 0.0167 s, which
  // the tolerance of 0.02 covers.
  EXPECT_NEAR(menu_asked_at, 3.0, 0.02);
  EXPECT_EQ(scenes->current_scene_key(), "menu");
}

TEST_F(BootTest, without_the_splash_image_the_screen_keeps_its_timing) {
  vxtest::TempFolder empty;
  const eng::Assets none(empty.path());
  start(PlatformLine::SHOWN, &none);
  run_frames_to(1.6);
  // The splash node is still there at 1.6 s although its image could not be loaded, so the steps
  // that follow it keep their times.
  EXPECT_NE(boot()->get_splash(), nullptr);
  run_frames_to(3.5);
  EXPECT_NEAR(menu_asked_at, 3.0, 0.02);
}

TEST_F(BootTest, the_back_key_does_nothing_on_the_boot_screen) {
  start();
  run_frames_to(0.5);
  scenes->handle_go_back();
  EXPECT_FALSE(scenes->is_busy());
  EXPECT_EQ(scenes->current_scene_key(), "boot");
}

}  // namespace
}  // namespace vx
