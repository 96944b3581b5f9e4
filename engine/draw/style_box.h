// How a panel or button background looks: fill, border, rounded corners and a soft drop shadow.
#pragma once

#include "engine/core/math.h"
#include "engine/draw/color.h"

namespace eng {

struct StyleBox {
  Color bg_color{0.2f, 0.2f, 0.25f, 1.0f};
  float border_width = 0.0f;  // drawn inside the rect
  Color border_color{0.8f, 0.8f, 0.8f, 1.0f};
  float corner_radius = 0.0f;
  Color shadow_color{0.0f, 0.0f, 0.0f, 0.35f};
  float shadow_size = 0.0f;  // 0 draws no shadow; else the width of its soft edge
  Vec2 shadow_offset{0.0f, 0.0f};
};

}  // namespace eng
