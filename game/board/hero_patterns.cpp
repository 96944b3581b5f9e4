// Hero-ability patterns.
#include "game/board/hero_patterns.h"

#include "game/board/blast_patterns.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

namespace vx {

namespace {

// Turns an ability id into a set of board cells plus the heal, moves, time and drain that go with
// it. The id picks one branch, which fills the set from fixed shapes, random draws or what stands
// on the board. Draws come from the caller's generator, so adding or reordering one changes what
// is drawn after it. Adding the new specials and summing the damage are separate calls, made once
// the chain has run.
constexpr BurstStyle STARFALL_BURST = {{1.0f, 0.72f, 1.0f}, 14, 14, 240.0f};
constexpr int MIDDLE_COLUMN = Board::WIDTH / 2;
constexpr int MIDDLE_ROW = Board::HEIGHT / 2;
constexpr int ZIGZAG_STEP = 2;

// Both loops count rows and use the row as a column offset, so the cells stay on the board only
// while it is at least as wide as it is high.
void add_diagonals(DestroySet& set) {
  for (int i = 0; i < Board::HEIGHT; ++i) set.add({i, i});
  for (int i = 0; i < Board::HEIGHT; ++i) set.add({Board::WIDTH - 1 - i, i});
}

void add_rect(DestroySet& set, int x0, int x1, int y0, int y1) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (Board::in_bounds(x, y)) set.add({x, y});
}

// A repeated cell is not drawn again, so n is the most cells this can add, not a promised number.
void add_random_cells(DestroySet& set, BoardRng& rng, int n) {
  for (int i = 0; i < n; ++i) set.add(random_cell(rng));
}

// Keeps a negative bonus from cutting a heal below its base. ability_damage does not use it, so
// there a negative bonus does lower the result.
int non_negative(int bonus) { return std::max(0, bonus); }

int saturate(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Four shuffled clearable obstacles; a stone among them is softened so the blow breaks it.
void add_med_pulse_obstacles(BoardContext& ctx, DestroySet& set) {
  CellList cells = clearable_obstacle_cells(ctx.board);
  ctx.rng.shuffle(cells.begin(), cells.size());
  for (std::size_t i = 0; i < cells.size() && i < static_cast<std::size_t>(AbilityTuning::MED_PULSE_OBSTACLES); ++i) {
    Piece& p = ctx.board.at(cells[i]);
    if (p.obstacle == Obstacle::STONE) p.obstacle_hp = 1;
    set.add(cells[i]);
  }
}

void add_chain_lightning(BoardContext& ctx, DestroySet& set) {
  add_column(set, MIDDLE_COLUMN);
  CellList bolts;
  for (int y = 0; y < Board::HEIGHT; ++y) {
    // y % 3 - 1 runs through -1, 0 and 1, so the columns repeat as 2, 4, 6 from the top row down.
    const int x = std::clamp(MIDDLE_COLUMN + ((y % 3) - 1) * ZIGZAG_STEP, 0, Board::WIDTH - 1);
    set.add({x, y});
    bolts.push_back({x, y});
  }
  // The span points into the local list and is valid only until this function returns.
  ctx.cues.lightning_bolts({MIDDLE_COLUMN, 0}, std::span<const Cell>(bolts.data(), bolts.size()));
}

}  // namespace

AbilityPattern ability_pattern(BoardContext& ctx, std::string_view id, int bonus) {
  AbilityPattern out;
  DestroySet& set = out.set;
  AbilityResult& g = out.grants;
  if (id == "moon_beam") {
    (void)add_colours(ctx.board, set, top_gems(ctx.board, 1));
  } else if (id == "med_pulse") {
    add_rect(set, 2, 5, 3, 4);
    // Crosses the rectangle above to make a 4 by 4 square without its corners: 8 + 8 - 4 shared =
    // 12 cells.
    add_rect(set, 3, 4, 2, 5);
    add_med_pulse_obstacles(ctx, set);
    g.heal = saturate(std::int64_t{260} + non_negative(bonus));
    g.bonus_moves = 3;
    g.bonus_time = 8.0;
  } else if (id == "frost_nova") {
    add_diagonals(set);
    add_rect(set, 2, 5, 2, 5);
    g.bonus_time = 5.0;
    g.enemy_energy_drain = 40;
  } else if (id == "starfall") {
    add_random_cells(set, ctx.rng, AbilityTuning::STARFALL_CELLS);
    out.makes_specials = true;
  } else if (id == "bloom_burst") {
    add_random_cells(set, ctx.rng, AbilityTuning::BLOOM_BURST_CELLS);
    // Four fifths of the bonus, cut to a whole number.
    g.heal = saturate(std::int64_t{160} + non_negative(bonus) * std::int64_t{4} / 5);
    g.bonus_moves = 2;
    g.bonus_time = 5.0;
  } else if (id == "chain_lightning") {
    add_chain_lightning(ctx, set);
  } else if (id == "nightfall") {
    add_diagonals(set);
  } else if (id == "blade_dance") {
    add_row(set, 2);
    add_row(set, 5);
  } else if (id == "inferno_breath") {
    for (int y = 2; y <= 5; ++y) add_row(set, y);
  } else if (id == "soul_harvest") {
    add_random_cells(set, ctx.rng, AbilityTuning::SOUL_HARVEST_CELLS);
    g.heal = saturate(std::int64_t{180} + non_negative(bonus));
    g.bonus_moves = 2;
    g.enemy_energy_drain = 25;
  } else {
    add_row(set, MIDDLE_ROW);
    // With three columns, as drawn in the header, (8 - 3) / 2 is cut to 2, so columns 2 to 4 are
    // hit.
    const int first = (Board::WIDTH - Balance::ABILITY_COLUMNS_HIT) / 2;
    for (int x = first; x < first + Balance::ABILITY_COLUMNS_HIT; ++x) add_column(set, x);
  }
  return out;
}

void place_starfall_specials(Board& board, BoardRng& rng, BoardPresenter& cues) {
  CellList cells = plain_or_covered_cells(board);
  rng.shuffle(cells.begin(), cells.size());
  constexpr std::array<Special, AbilityTuning::STARFALL_SPECIALS> KINDS = {Special::LIGHTNING, Special::BOMB,
                                                                           Special::ROCKET_H};
  // Kinds are handed out in list order, so with only two cells the lightning and the bomb are
  // placed and the rocket is left out.
  for (std::size_t i = 0; i < cells.size() && i < KINDS.size(); ++i) {
    Piece& p = board.at(cells[i]);
    p.set_special(KINDS[i]);
    cues.piece_changed(p);
    spawn_burst(cues, cells[i], STARFALL_BURST);
  }
}

int ability_damage(int chain_damage, int bonus_damage) {
  // Widening the first term makes the whole sum 64-bit, so it cannot overflow before saturate
  // clamps it.
  return saturate(std::int64_t{chain_damage} + Balance::ABILITY_BASE_DAMAGE + bonus_damage);
}

}  // namespace vx
