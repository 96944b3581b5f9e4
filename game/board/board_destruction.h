// Blasts: the neighbour hits on obstacles around a destroy set, the firing of every special in it
// (which grows the set), and the destroy step that peels covers, cracks stones and removes the rest.
// These are the synchronous halves; the chain emits the signals and waits the destroy time.
#pragma once

#include "game/board/board_context.h"
#include "game/board/destroy_set.h"

#include <array>

namespace vx {

struct BlastTuning {
  static constexpr int BLOCKER_BROKEN_DAMAGE = 12;   // a crate or stone broken by a neighbour hit
  static constexpr int SLIME_HIT_DAMAGE = 8;         // slime knocked off by a neighbour hit
  static constexpr int ICE_PEEL_DAMAGE = 8;          // ice removed in a destroy step
  static constexpr int SLIME_PEEL_DAMAGE = 10;       // slime removed in a destroy step
  static constexpr int LIGHTNING_OBSTACLE_TARGETS = 2;
};

// Gems counted by one destroy step, by colour (doubled in fever).
struct GemCounts {
  std::array<int, PieceTypes::GEM_COUNT> counts{};
  bool empty() const {
    for (int n : counts)
      if (n != 0) return false;
    return true;
  }
  bool operator==(const GemCounts&) const = default;
};

struct DestroyOutcome {
  GemCounts gem_counts;
  int popped = 0;             // coloured pieces destroyed or uncovered, never doubled
  bool destroyed_any = false;  // a piece left the board, so the chain waits the destroy time
};

// Hits the crates, stones and slime next to the set's cells (right, left, below, above). Broken
// crates and stones join the set (they pass no hits on); knocked-off slime sets the slime flag.
void damage_adjacent_blockers(BoardContext& ctx, DestroySet& set);

// Fires every special in the set, depth first, each at most once; `pre_fired` cells never fire.
// Each firing adds its cells to the set, scores, plays its sound and counts "specials_used".
void expand_specials(BoardContext& ctx, DestroySet& set, std::uint64_t pre_fired = 0);

// Applies the set to the pieces in insertion order and counts "gems_matched". The destroyed cells are
// empty when it returns. `fever` doubles the gem counts.
DestroyOutcome destroy_cells(BoardContext& ctx, const DestroySet& set, bool fever);

}  // namespace vx
