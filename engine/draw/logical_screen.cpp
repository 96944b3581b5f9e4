// The logical screen size rule.
#include "engine/draw/logical_screen.h"

#include <cmath>

namespace eng {

Vec2 logical_screen_size(int window_width, int window_height) {
  if (window_width <= 0 || window_height <= 0) return DESIGN_SIZE;
  const double w = window_width, h = window_height;
  // Taller than 9:16 means h / w > 1280 / 720; compared in whole numbers, so exactly 9:16 keeps 1280.
  constexpr auto design_w = static_cast<long long>(DESIGN_WIDTH);
  constexpr auto design_h = static_cast<long long>(DESIGN_HEIGHT);
  const bool taller = static_cast<long long>(window_height) * design_w > static_cast<long long>(window_width) * design_h;
  if (!taller) return DESIGN_SIZE;
  return {DESIGN_WIDTH, static_cast<float>(std::lround(DESIGN_WIDTH * h / w))};
}

}  // namespace eng
