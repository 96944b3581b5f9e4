// The boosters that blast the board without a swap: the hammer on one cell, the rocket's row and
// column, the bomb's colour (or its square), the storm's twelve random pieces; and the shuffle
// booster's gift of a bomb or rocket. These build the blast; the chain fires, destroys and settles.
#pragma once

#include "game/board/blast_patterns.h"
#include "game/board/board.h"
#include "game/board/board_rng.h"
#include "game/board/destroy_set.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace vx {

enum class BoosterKind : std::int8_t { NONE, HAMMER, ROCKET, BOMB, STORM };

// "hammer", "rocket", "bomb" or "storm"; every other name (the shuffle and extra boosters among them)
// is NONE, an empty blast.
BoosterKind booster_kind_from(std::string_view name);

struct BoosterTuning {
  static constexpr int HAMMER_DAMAGE = 35;
  static constexpr int DAMAGE_PER_CELL = 8;
  static constexpr int BOMB_DAMAGE_PER_CELL = 7;
  static constexpr int STORM_CELLS = 12;
  static constexpr double GIFT_BOMB_CHANCE = 0.5;
};

struct BoosterBlast {
  DestroySet set;      // without empty cells and chests
  int own_damage = 0;  // the booster's own hit; 0 for an empty set
};

// The blast of a booster aimed at (x, y); the numbers come from outside (a tap, the network) and are
// checked before they name a cell, so a target off the board hits nothing (the storm takes none).
// A hammer on a stone first sets it to 1 hit point so that it breaks at once.
BoosterBlast booster_blast_cells(Board& board, BoardRng& rng, BoosterKind kind, int x, int y);

// The shuffle booster's gift: one piece without a special and no blocker (covered ones too) becomes a
// bomb or, as often, a horizontal rocket, keeping its colour and cover. Answers its cell.
std::optional<Cell> gift_special(Board& board, BoardRng& rng, BoardPresenter& cues);

}  // namespace vx
