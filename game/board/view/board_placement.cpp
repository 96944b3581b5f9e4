// The board's place on the screen.
#include "game/board/view/board_placement.h"

#include "game/board/board.h"

#include <algorithm>

namespace vx {

// Takes the smaller of the width and height fits, then clamps it: 720 × 1280 gives min(85.5, 89.6)
// = 85.5, cut to 85.
BoardPlacement BoardPlacement::for_viewport(eng::Vec2 viewport_size) {
  constexpr auto columns = static_cast<float>(Board::WIDTH);
  const float fit = std::min((viewport_size.x - SIDE_ROOM) / columns, viewport_size.y * HEIGHT_SHARE / columns);
  return {{viewport_size.x * CENTRE_OF_WIDTH, viewport_size.y * CENTRE_OF_HEIGHT},
          std::clamp(fit, LEAST_CELL, GREATEST_CELL)};
}

}  // namespace vx
