// TopBar: the bar across the top of the screens that the main menu leads to: the back button at its
// left, the screen's title in its middle and the screen's counters at its right end, side by side or
// stacked one above the other (the gold above the gems).
//
//   ┌──────────────────────────────────────────────────────────────┐
//   │ [< BACK]              SCREEN TITLE              💰 120  💎 4 │
//   └──────────────────────────────────────────────────────────────┘
#pragma once

#include "engine/core/math.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "game/menus/kit/screen_kit.h"

#include <optional>
#include <string_view>

namespace vx {

enum class CounterLayout { ROW, STACKED };

// What differs between the screens' bars: the height and the look of the counters.
struct TopBarLook {
  float height = 80.0f;
  CounterLayout counters = CounterLayout::ROW;
  float counter_text = 20.0f;
  std::optional<float> counter_outline;  // the kit's label outline when empty
  float title_text = 28.0f;
};

class TopBar {
public:
  static constexpr float MARGIN = 12.0f;
  static constexpr float HEIGHT = TopBarLook{}.height;
  static constexpr eng::Vec2 BACK_SIZE{140.0f, 56.0f};
  static constexpr float BACK_TEXT = 22.0f;
  static constexpr float TITLE_TEXT = TopBarLook{}.title_text;
  static constexpr float MIN_TITLE_TEXT = 16.0f;
  static constexpr float COUNTER_TEXT = TopBarLook{}.counter_text;

  // Builds the bar on `parent` for a viewport of width vp.x; the back button is named "BackButton".
  TopBar(const ScreenKit& kit, eng::Node& parent, eng::Vec2 vp, std::string_view title, std::string_view back_text,
         const TopBarLook& look = {});

  // A counter label at the right end: left of the ones added before it in a row, below them when
  // stacked. Its text is the caller's.
  eng::Label* add_counter(std::string_view text, eng::Color color);
  // Narrows the title to the room between the back button and x = `right` (in the bar's coordinates,
  // where a control of the screen's own stands): the title is centred there, set smaller when it is
  // too wide (down to MIN_TITLE_TEXT) and cut at the room's edges beyond that.
  void fit_title(float right);
  // The room the title is centred and cut in.
  [[nodiscard]] eng::Rect2 title_room() const { return _title_box->get_rect(); }

  eng::Panel& bar() const { return *_bar; }
  eng::Button& back_button() const { return *_back; }
  eng::Label& title() const { return *_title; }
  // The bar's lower edge in the screen's coordinates.
  [[nodiscard]] float bottom() const { return MARGIN + _look.height; }

private:
  const ScreenKit& _kit;
  TopBarLook _look;
  eng::Panel* _bar = nullptr;
  eng::Button* _back = nullptr;
  eng::Control* _title_box = nullptr;
  eng::Label* _title = nullptr;
  eng::BoxContainer* _counters = nullptr;
};

}  // namespace vx
