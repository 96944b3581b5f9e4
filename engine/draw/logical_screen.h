// The logical screen the game lays out on, from the pixel size of the window that shows it.
//
// The design width of 720 is always kept. A window taller than 9:16 shows more height
// (720 x window height / window width); a wider one keeps the design height of 1280 and shows bars at
// its sides. So a 1080 x 2400 phone gets 720 x 1600, a 1280 x 720 window 720 x 1280 in the middle.
#pragma once

#include "engine/core/math.h"

namespace eng {

inline constexpr float DESIGN_WIDTH = 720.0f;
inline constexpr float DESIGN_HEIGHT = 1280.0f;
inline constexpr Vec2 DESIGN_SIZE{DESIGN_WIDTH, DESIGN_HEIGHT};

// Whole logical pixels (the height is rounded); the design size for a window without pixels.
Vec2 logical_screen_size(int window_width, int window_height);

}  // namespace eng
