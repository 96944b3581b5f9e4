// ToastHelper: a short message that pops in over the current screen, stays for a time that grows with
// the text, fades away and removes itself. Toasts do not queue: a second one stands on top of the first.
#pragma once

#include "engine/core/math.h"
#include "engine/draw/color.h"
#include "engine/ui/panel.h"

#include <string_view>

namespace vx {

struct ToastWidths {
  float least = 0.0f;
  float greatest = 0.0f;
};

class ToastHelper {
public:
  static constexpr float FONT_SIZE = 20.0f;
  static constexpr int Z_INDEX = 100;  // above the parent's other children
  static constexpr eng::Vec2 FALLBACK_SCREEN{720.0f, 1280.0f};
  static constexpr float MIN_SCREEN_SIDE = 100.0f;  // a smaller viewport is not laid out yet
  static constexpr float SCREEN_SIDE_MARGIN = 48.0f;
  static constexpr float GREATEST_WIDTH = 620.0f;
  static constexpr float LEAST_WIDTH = 280.0f;
  static constexpr float TEXT_PADDING = 48.0f;  // panel width over the text width
  static constexpr float LABEL_INSET = 40.0f;   // label width under the panel width
  static constexpr float MIN_HEIGHT = 48.0f;
  static constexpr float BELOW_CENTRE = 80.0f;
  static constexpr float EDGE_GAP = 60.0f;
  static constexpr double POP_SECONDS = 0.18;
  static constexpr double FADE_SECONDS = 0.4;
  static constexpr double SECONDS_PER_CHARACTER = 0.05;
  static constexpr double BASE_SECONDS = 1.8;
  static constexpr double LEAST_SECONDS = 2.2;
  static constexpr double GREATEST_SECONDS = 5.5;

  // Shows `text` over `parent` (a full-screen screen) and returns the toast panel; nullptr, showing
  // nothing, without a parent.
  static eng::PanelContainer* show(eng::Node* parent, std::string_view text, eng::Color color = eng::Color::WHITE);

  // How long the toast stands between popping in and fading: grows with the characters of the text.
  [[nodiscard]] static double display_seconds(std::string_view text);
  // The screen a toast under `parent` measures itself against.
  [[nodiscard]] static eng::Vec2 screen_size(const eng::Node* parent);
  [[nodiscard]] static ToastWidths widths(eng::Vec2 screen);
};

}  // namespace vx
