// Boot: the first scene of the run. The studio splash breathes once and fades, the game's title pops
// in over the platform line, and the main menu follows about three seconds after the start:
//
//   frame 1   0.7 s           0.7 s           0.4 s      0.5 s title pop-in
//   ├── ─ ─ ──┼── splash 1.035 ┼── splash 1.0 ─┼─ fade ───┼───────────┐
//             └ pivot set                                 └── 1.2 s ──┴──► goto("menu")
#pragma once

#include "engine/io/assets.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "engine/ui/texture_rect.h"
#include "game/scenes/scene.h"

#include <string>

namespace vx {

class SceneManager;

enum class PlatformLine { SHOWN, HIDDEN };

class Boot final : public Scene {
public:
  static constexpr eng::Color BACKGROUND{0.08f, 0.09f, 0.16f, 1.0f};
  static constexpr eng::Color SPLASH_BACKGROUND{0.055f, 0.055f, 0.125f, 1.0f};
  static constexpr std::string_view SPLASH_IMAGE = "branding/kestrova_splash.png";
  static constexpr float SPLASH_PULSE_SCALE = 1.035f;
  static constexpr double SPLASH_PULSE_SECONDS = 0.7;
  static constexpr double SPLASH_FADE_SECONDS = 0.4;
  static constexpr double TITLE_POP_SECONDS = 0.5;
  static constexpr double MENU_DELAY_SECONDS = 1.2;

  // `platform_name` fills the platform line; the web portal's build hides it.
  Boot(SceneManager& scenes, const eng::Assets& assets, std::string platform_name, PlatformLine line);

  eng::Label* get_title() const { return _title; }
  eng::Label* get_platform_line() const { return _platform_line; }
  // The splash layer, nullptr once it is gone.
  eng::ColorRect* get_splash() const;

protected:
  void ready() override;

private:
  eng::Task<> _run();

  SceneManager& _scenes;
  const eng::Assets& _assets;
  std::string _platform_name;
  PlatformLine _line;
  eng::Label* _title = nullptr;
  eng::Label* _platform_line = nullptr;
  eng::ObjectRef<eng::ColorRect> _splash;
  eng::TextureRect* _splash_image = nullptr;
};

}  // namespace vx
