// The boot screen's controls and its one timed sequence.
#include "game/scenes/boot.h"

#include "engine/core/scene_tree.h"
#include "engine/core/tween.h"
#include "game/core/text_format.h"
#include "game/scenes/scene_manager.h"

namespace vx {

namespace {
constexpr eng::Color TITLE_COLOR{1.0f, 0.55f, 0.2f, 1.0f};
constexpr eng::Color TITLE_OUTLINE{0.0f, 0.0f, 0.0f, 0.7f};
constexpr eng::Vec2 TITLE_BOX{440.0f, 80.0f};
constexpr float TITLE_TOP = 0.40f;  // of the screen height
constexpr eng::Vec2 PLATFORM_BOX{300.0f, 30.0f};
constexpr float PLATFORM_TOP = 0.52f;

// A box of `size`, centred across the screen with its top at `top` of the height.
void place_centred(eng::Control& c, eng::Vec2 size, float top) {
  c.set_anchors(0.5f, top, 0.5f, top);
  c.set_offsets(-size.x / 2.0f, 0.0f, size.x / 2.0f, size.y);
}
}  // namespace

Boot::Boot(SceneManager& scenes, const eng::Assets& assets, std::string platform_name, PlatformLine line)
    : Scene("Boot"), _scenes(scenes), _assets(assets), _platform_name(std::move(platform_name)), _line(line) {}

eng::ColorRect* Boot::get_splash() const { return _splash.get(); }

void Boot::ready() {
  auto* bg = create_child<eng::ColorRect>(BACKGROUND, "Background");
  bg->set_anchors_and_offsets_preset(eng::Preset::FULL_RECT);
  bg->set_mouse_filter(eng::MouseFilter::IGNORE);

  _title = create_child<eng::Label>("VORNIX", "Title");
  eng::TextStyle title_style;
  title_style.size = 56.0f;
  title_style.weight = eng::FontWeight::BOLD;
  title_style.color = TITLE_COLOR;
  title_style.outline = 6.0f;
  title_style.outline_color = TITLE_OUTLINE;
  _title->set_style(title_style);
  _title->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
  place_centred(*_title, TITLE_BOX, TITLE_TOP);
  _title->set_pivot_offset(TITLE_BOX * 0.5f);
  _title->set_scale({0.0f, 0.0f});

  // Always in English: it names the platform for whoever tests the build.
  _platform_line = create_child<eng::Label>(format_text("Platform: %s", {_platform_name}), "PlatformLine");
  _platform_line->set_font_size(16.0f);
  _platform_line->set_font_color({1.0f, 1.0f, 1.0f, 0.5f});
  _platform_line->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
  place_centred(*_platform_line, PLATFORM_BOX, PLATFORM_TOP);
  _platform_line->set_visible(_line == PlatformLine::SHOWN);

  auto* splash = create_child<eng::ColorRect>(SPLASH_BACKGROUND, "Splash");
  splash->set_anchors_and_offsets_preset(eng::Preset::FULL_RECT);
  splash->set_mouse_filter(eng::MouseFilter::IGNORE);
  _splash = eng::ObjectRef<eng::ColorRect>(splash);
  _splash_image = splash->create_child<eng::TextureRect>("SplashImage");
  _splash_image->set_anchors_and_offsets_preset(eng::Preset::FULL_RECT);
  _splash_image->set_stretch_mode(eng::StretchMode::KEEP_ASPECT_CENTERED);
  _splash_image->set_mouse_filter(eng::MouseFilter::IGNORE);
  // Without the image the splash shows its background alone, for the same time.
  if (const auto path = _assets.path(SPLASH_IMAGE)) _splash_image->set_texture_path(*path);

  start_task(_run());
}

eng::Task<> Boot::_run() {
  eng::SceneTree& tree = *get_tree();
  // The image has its size only after a layout pass.
  co_await eng::next_frame(tree);
  eng::ColorRect* splash = _splash.get();
  eng::TextureRect* image = _splash_image;
  image->set_pivot_offset(image->get_size() * 0.5f);

  eng::Tween& pulse = splash->create_tween();
  pulse.set_trans(eng::Trans::SINE).set_ease(eng::Ease::IN_OUT);
  // The first layout may come only after this frame's step (the boot screen is shown before the first
  // frame is drawn), so the pivot follows the image's size as it breathes.
  const auto set_image_scale = [image](eng::Vec2 s) {
    image->set_pivot_offset(image->get_size() * 0.5f);
    image->set_scale(s);
  };
  const eng::Vec2 big{SPLASH_PULSE_SCALE, SPLASH_PULSE_SCALE};
  pulse.tween_vec2(set_image_scale, {1.0f, 1.0f}, big, SPLASH_PULSE_SECONDS).bind_to(*image);
  pulse.tween_vec2(set_image_scale, big, {1.0f, 1.0f}, SPLASH_PULSE_SECONDS).bind_to(*image);
  pulse.set_trans(eng::Trans::LINEAR);
  pulse.tween_method([splash](float a) { splash->set_opacity(a); }, 1.0f, 0.0f, SPLASH_FADE_SECONDS).bind_to(*splash);
  co_await pulse.finished;
  splash->queue_free();

  eng::Label* title = _title;
  eng::Tween& pop = title->create_tween();
  pop.set_trans(eng::Trans::BACK).set_ease(eng::Ease::OUT);
  pop.tween_vec2([title](eng::Vec2 s) { title->set_scale(s); }, {0.0f, 0.0f}, {1.0f, 1.0f}, TITLE_POP_SECONDS)
      .bind_to(*title);
  co_await eng::wait(tree.get_clock(), MENU_DELAY_SECONDS);
  _scenes.goto_scene("menu");
}

}  // namespace vx
