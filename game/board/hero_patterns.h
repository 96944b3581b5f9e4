// The cell patterns of the heroes' abilities and what each ability grants besides its damage: heal,
// bonus moves, bonus time and the opponent's energy drained. The chain hits, fires, destroys and
// settles the pattern like any blast; the ability's damage is what that chain deals plus a base and
// the caster's bonus.
//
//   "frost_nova"       "chain_lightning"    default ("fire_strike")
//   X......X           ..X.X...             ..XXX...
//   .X....X.           ....X...             ..XXX...
//   ..XXXX..           ....X.X.             ..XXX...
//   ..XXXX..           ..X.X...             ..XXX...
//   ..XXXX..           ....X...             XXXXXXXX
//   ..XXXX..           ....X.X.             ..XXX...
//   .X....X.           ..X.X...             ..XXX...
//   X......X           ....X...             ..XXX...
#pragma once

#include "game/board/board_context.h"
#include "game/board/destroy_set.h"

#include <string_view>

namespace vx {

// What execute_hero_ability answers. A refused ability (the board was busy) answers all zeros with
// `refused` set.
struct AbilityResult {
  int damage = 0;
  int heal = 0;
  int bonus_moves = 0;
  double bonus_time = 0.0;  // seconds
  int enemy_energy_drain = 0;
  bool refused = false;

  bool operator==(const AbilityResult&) const = default;
};

struct AbilityTuning {
  static constexpr int MED_PULSE_OBSTACLES = 4;
  static constexpr int STARFALL_CELLS = 10;
  static constexpr int BLOOM_BURST_CELLS = 16;
  static constexpr int SOUL_HARVEST_CELLS = 14;
  static constexpr int STARFALL_SPECIALS = 3;
};

struct AbilityPattern {
  DestroySet set;
  AbilityResult grants;        // heal, moves, time and drain; damage is left to the chain
  bool makes_specials = false;  // "starfall": three new specials once the chain has settled
};

// Builds the ability's pattern on the board, making its draws in order, and cues the bolts of
// "chain_lightning". Unknown ids get the default pattern.
AbilityPattern ability_pattern(BoardContext& ctx, std::string_view ability_id, int bonus_damage);

// "starfall"'s specials: a lightning, a bomb and a horizontal rocket on shuffled pieces that are no
// blocker and have no special; fewer when fewer such pieces stand. They do not fire now.
void place_starfall_specials(Board& board, BoardRng& rng, BoardPresenter& cues);

// The ability's damage: the chain's, the base and the bonus, kept within an int.
int ability_damage(int chain_damage, int bonus_damage);

}  // namespace vx
