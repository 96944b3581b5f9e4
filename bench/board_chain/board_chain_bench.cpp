// Whole chains per second on the instant clock: a seeded board, its first playable swap in scan order,
// and everything from try_swap to chain_finished (cascades, specials, refills and the move test at
// the close). Each iteration puts one of a fixed set of seeded boards back and plays its swap, so the
// figure is a mix of one-wave swaps, cascades and specials as a battle meets them.
#include "engine/core/clock.h"
#include "game/board/board_manager.h"

#include <benchmark/benchmark.h>

#include <cstdint>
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

void BM_WholeChain(benchmark::State& state) {
  const std::vector<Position> positions = make_positions();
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
BENCHMARK(BM_WholeChain);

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
