// OnboardingOverlay: the guide of the first-run tour. Sir Ray speaks from a card with his portrait and
// a text (and a button to go on), over a dimmed screen in which one control may be spotlighted and,
// if wanted, pressed through the dim:
//
//   ┌──────────── dim ────────────┐
//   │        ┌──────────┐  ring   │   the hole is the target grown by 8 px and cut to the screen;
//   │  dim   │  target  │  dim    │   four strips dim the rest, an arrow points at it when presses
//   │        └──────────┘         │   go through, the card stands above or under it
//   │ ┌ card ────────────────────┐│
//   │ │ (hero) SPEAKER  text [▸] ││
//   └─┴──────────────────────────┴┘
//
// The guide lets taps through itself: only its dim strips, its card, its hole guard and its skip
// button take them. It never removes itself; the host frees it on its signals.
#pragma once

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/signal.h"
#include "engine/ui/control.h"
#include "game/menus/kit/screen_kit.h"

#include <array>
#include <string>

namespace vx {

struct OnboardingGeometry {
  bool has_hole = false;
  eng::Rect2 hole;
  std::array<eng::Rect2, 4> strips{};  // above, below, left, right; the first strip_count are used
  int strip_count = 0;
  bool arrow_above = false;  // "👇" over the hole, else "👆" under it
  eng::Vec2 arrow_position;
  eng::Rect2 card;
};

class OnboardingOverlay final : public eng::Control {
public:
  static constexpr int DRAW_ORDER = 90;
  static constexpr float HOLE_GROWTH = 8.0f;
  static constexpr eng::Vec2 ARROW_SIZE{56.0f, 48.0f};

  eng::Signal<> next_pressed;
  eng::Signal<> skip_pressed;

  // `looks` moves the portrait's figure; it must outlive the guide.
  OnboardingOverlay(const class I18n& i18n, class AudioManager& audio, eng::Pcg32& looks);

  // Builds the guide for the viewport size: the text, the button's label (none when empty), the
  // target to spotlight (none when of zero size), whether presses reach it, and the portrait's hero.
  // May be called again to rebuild.
  void setup(eng::Vec2 vp, const std::string& text, const std::string& button_label, eng::Rect2 target = {},
             bool clickable_target = false, const std::string& hero_id = "ray");

  [[nodiscard]] static OnboardingGeometry geometry(eng::Vec2 vp, eng::Rect2 target, bool has_button,
                                                   bool clickable_target);

private:
  const I18n& _i18n;
  AudioManager& _audio;
  eng::Pcg32& _looks;
  ScreenKit _kit{kit_styles::ONBOARDING};
};

}  // namespace vx
