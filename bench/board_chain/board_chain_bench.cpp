// Whole chains per second on the instant clock: a seeded board, its first playable swap in scan order,
// and everything from try_swap to chain_finished (cascades, specials, refills and the move test at
// the close). Each iteration puts one of a fixed set of seeded boards back and plays its swap, so the
// figure is a mix of one-wave swaps, cascades and specials as a battle meets them.
#include "engine/core/clock.h"
#include "game/board/board_manager.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <iterator>
#include <utility>
#include <optional>
#include <vector>

namespace {

constexpr int POSITION_COUNT = 256;

struct Position {
  vx::Board board;
  int x, y, dx, dy;
};

std::optional<Position> first_playable(const vx::BoardManager& bm) {
  for (int i = 0; i < vx::Board::CELL_COUNT; ++i) {
    const vx::Cell c = vx::Board::cell_of(i);
    for (const vx::Cell d : {vx::Cell{1, 0}, vx::Cell{0, 1}})
      if (bm.is_swap_playable(c.x, c.y, d.x, d.y)) return Position{bm.board(), c.x, c.y, d.x, d.y};
  }
  return std::nullopt;
}

// Boards from a few moves into seeded games, so that some hold specials.
std::vector<Position> make_positions() {
  eng::InstantClock clock;
  std::vector<Position> out;
  for (std::uint64_t seed = 1; static_cast<int>(out.size()) < POSITION_COUNT; ++seed) {
    vx::BoardManager bm(clock);
    bm.set_board_seed(seed);
    bm.build_board();
    for (int move = 0; move < static_cast<int>(seed % 8); ++move) {
      const auto p = first_playable(bm);
      if (!p) break;
      bm.try_swap(p->x, p->y, p->dx, p->dy);
    }
    if (auto p = first_playable(bm)) out.push_back(*p);
  }
  return out;
}

// Puts each position back in turn and plays its swap to chain_finished.
void play_swaps(benchmark::State& state, const std::vector<Position>& positions) {
  eng::InstantClock clock;
  vx::BoardManager bm(clock);
  bm.set_board_seed(7);
  std::int64_t damage = 0;
  bm.chain_finished.connect([&](int d, int, int) { damage += d; });
  std::size_t next = 0;
  for (auto _ : state) {
    const Position& p = positions[next];
    next = (next + 1) % positions.size();
    bm.load_board(p.board);
    bm.try_swap(p.x, p.y, p.dx, p.dy);
  }
  benchmark::DoNotOptimize(damage);
  state.SetItemsProcessed(state.iterations());
}

void BM_WholeChain(benchmark::State& state) { play_swaps(state, make_positions()); }
BENCHMARK(BM_WholeChain);

// Swaps of two specials (every pair of kinds) and of a rainbow or lightning with a plain piece, on
// seeded boards: each combo's or pair's blast, its firings, the cascade after it and the close.
std::vector<Position> make_combo_positions() {
  using vx::Special;
  constexpr Special KINDS[] = {Special::ROCKET_H, Special::ROCKET_V, Special::BOMB, Special::RAINBOW, Special::LIGHTNING};
  std::vector<std::pair<Special, Special>> pairs;
  for (std::size_t i = 0; i < std::size(KINDS); ++i)
    for (std::size_t j = i; j < std::size(KINDS); ++j) pairs.emplace_back(KINDS[i], KINDS[j]);
  pairs.emplace_back(Special::RAINBOW, Special::NONE);
  pairs.emplace_back(Special::LIGHTNING, Special::NONE);
  eng::InstantClock clock;
  std::vector<Position> out;
  for (std::uint64_t seed = 1; static_cast<int>(out.size()) < POSITION_COUNT; ++seed) {
    vx::BoardManager bm(clock);
    bm.set_board_seed(seed);
    bm.build_board();
    vx::Board board = bm.board();
    const auto& [a, b] = pairs[seed % pairs.size()];
    board.at({3, 3}).set_special(a);
    board.at({4, 3}).set_special(b);
    out.push_back(Position{board, 3, 3, 1, 0});
  }
  return out;
}

void BM_SpecialCombo(benchmark::State& state) { play_swaps(state, make_combo_positions()); }
BENCHMARK(BM_SpecialCombo);

// A booster blast or a hero ability as a whole chain, cycling through the kinds on seeded boards.
void BM_BoosterAndAbility(benchmark::State& state) {
  const std::vector<Position> positions = make_positions();
  const char* const boosters[] = {"hammer", "rocket", "bomb", "storm"};
  const char* const abilities[] = {"moon_beam", "med_pulse", "frost_nova", "starfall", "chain_lightning", "fire_strike"};
  eng::InstantClock clock;
  vx::BoardManager bm(clock);
  bm.set_board_seed(7);
  std::int64_t damage = 0;
  std::size_t next = 0;
  for (auto _ : state) {
    const Position& p = positions[next % positions.size()];
    bm.load_board(p.board);
    if (next % 2 == 0) {
      eng::Task<vx::ActionStatus> blast = bm.booster_blast(boosters[(next / 2) % std::size(boosters)], p.x, p.y);
      benchmark::DoNotOptimize(blast.is_done());
    } else {
      eng::Task<vx::AbilityResult> ability = bm.execute_hero_ability(abilities[(next / 2) % std::size(abilities)], 15);
      if (auto r = ability.take_result()) damage += r->damage;
    }
    ++next;
  }
  benchmark::DoNotOptimize(damage);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BoosterAndAbility);

// The same boards put back without a swap: the share of the figure that is the benchmark's own.
void BM_LoadOnly(benchmark::State& state) {
  const std::vector<Position> positions = make_positions();
  eng::InstantClock clock;
  vx::BoardManager bm(clock);
  std::size_t next = 0;
  for (auto _ : state) {
    bm.load_board(positions[next].board);
    next = (next + 1) % positions.size();
  }
  benchmark::DoNotOptimize(bm.board());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LoadOnly);

}  // namespace
