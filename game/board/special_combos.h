// Swaps in which a rainbow or lightning, or two specials, take part: the two-special combos and the
// colour-special pairs. Each builds its blast's destroy set and scores it; the chain then emits, runs
// the neighbour hits, fires the specials in the set, destroys it and settles the board.
//
// `moved` is the cell the swiped piece has just moved into, `other` the cell of the piece it swapped
// with, both after the grid swap.
#pragma once

#include "game/board/board_context.h"
#include "game/board/destroy_set.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vx {

// The kinds a combo is named by, in alphabetical order of their names.
enum class ComboKind : std::int8_t { BOMB, LIGHTNING, RAINBOW, ROCKET };

// Either rocket is "rocket"; NONE has no combo kind.
std::optional<ComboKind> combo_kind(Special special);
std::string_view combo_kind_name(ComboKind kind);
// The two kinds' names sorted and joined by "+" ("bomb+rocket"); empty unless both are specials.
std::string combo_key(Special a, Special b);

struct ComboTuning {
  static constexpr int DAMAGE_PER_CELL = 2;
  static constexpr int ENERGY = 2 * Balance::SPECIAL_ENERGY;
  static constexpr int SPECIALS_USED = 2;
  static constexpr int RAINBOW_PAIR_DAMAGE_PER_CELL = 4;
  static constexpr int LIGHTNING_PAIR_DAMAGE_PER_CELL = 5;
  static constexpr int LIGHTNING_PAIR_OBSTACLES = 3;
  static constexpr int BOMB_AREA_RADIUS = 2;  // the 5 × 5 square
};

struct ComboBlast {
  std::string key;
  DestroySet set;
};

// Both pieces are specials. The set holds both cells, then the colour cells, then the area. Scores
// the base damage, 2 per cell and 50 energy, counts "specials_used" +2, plays the kinds' sounds and
// starts the bursts and bolts. The two swapped cells must be passed as pre-fired when the set fires.
ComboBlast start_special_combo(BoardContext& ctx, Cell moved, Cell other);
// One piece is a rainbow, the other has no special: the rainbow and every cell of the other's colour.
DestroySet start_rainbow_pair(BoardContext& ctx, Cell moved, Cell other);
// One piece is a lightning, the other has no special: the lightning, every cell of the other's colour
// and three clearable obstacles picked by a shuffle.
DestroySet start_lightning_pair(BoardContext& ctx, Cell moved, Cell other);

}  // namespace vx
