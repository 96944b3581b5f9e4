// Settling after a destroy step: gravity through the portals, chests collected from the bottom row,
// and the refill. These are the synchronous halves; the chain waits the fall and chest times.
//
// A portal pair (a, b) joins the top half of each column to the bottom half of the other. A column's
// stream is its own top half followed by its partner's bottom half; pieces fall along streams:
//
//     a  b
//     |  |     rows 0..3
//      \/      the seam, between rows 3 and 4
//      /\ .
//     |  |     rows 4..7
#pragma once

#include "game/board/board_context.h"

namespace vx {

struct SettleTuning {
  static constexpr int CHEST_DAMAGE = 35;
  static constexpr double CHEST_TIME = 0.22;
};

// One pass: compacts every stream downward. True if any piece moved.
bool apply_gravity(BoardContext& ctx);
// Takes every chest off the bottom row, left to right, for 35 damage each. Answers how many.
int collect_bottom_treasures(BoardContext& ctx);
// Gives every empty cell, in scan order, a plain piece of one colour draw. True if any was made.
bool spawn_new(BoardContext& ctx);

}  // namespace vx
