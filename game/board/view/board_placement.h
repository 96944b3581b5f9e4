// Where a board stands on the screen and how big its cells are, from the viewport's logical size:
// centred across at 0.495 of the height, cells of min((width - 36) / 8, height * 0.56 / 8) kept
// within 64..85 px. The battle and the board screen place their boards by it.
#pragma once

#include "engine/core/math.h"

namespace vx {

struct BoardPlacement {
  static constexpr float CENTRE_OF_WIDTH = 0.5f;
  static constexpr float CENTRE_OF_HEIGHT = 0.495f;
  static constexpr float SIDE_ROOM = 36.0f;
  static constexpr float HEIGHT_SHARE = 0.56f;
  static constexpr float LEAST_CELL = 64.0f;
  static constexpr float GREATEST_CELL = 85.0f;

  eng::Vec2 centre;
  float cell_size = 0.0f;

  static BoardPlacement for_viewport(eng::Vec2 viewport_size);
};

}  // namespace vx
