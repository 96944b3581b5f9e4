// The computer player's choice on full boards: every right and down swap simulated and scored, the
// ranking and the mistake roll. Boards are taken a few moves into seeded games, so that some hold
// specials and the number of candidates varies as it does in a battle.
#include "engine/core/clock.h"
#include "game/battle/ai_controller.h"
#include "game/board/board_manager.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr int POSITION_COUNT = 256;

std::vector<vx::Board> make_boards() {
  eng::InstantClock clock;
  std::vector<vx::Board> out;
  vx::Pcg32BoardRng ai_rng(3);
  for (std::uint64_t seed = 1; static_cast<int>(out.size()) < POSITION_COUNT; ++seed) {
    vx::BoardManager bm(clock);
    bm.set_board_seed(seed);
    bm.build_board();
    for (int move = 0; move < static_cast<int>(seed % 8); ++move) {
      const auto d = vx::AIController::decide(bm.board(), vx::Difficulty::NORMAL, 0, 1, ai_rng);
      if (!d) break;
      bm.try_swap(d->move.x, d->move.y, d->move.dir);
    }
    out.push_back(bm.board());
  }
  return out;
}

// Through the node, as the battle asks: one board node per position, each loaded once.
void choose_move(benchmark::State& state, vx::Difficulty difficulty) {
  const std::vector<vx::Board> boards = make_boards();
  eng::InstantClock clock;
  std::vector<std::unique_ptr<vx::BoardManager>> managers;
  for (const vx::Board& b : boards) {
    managers.push_back(std::make_unique<vx::BoardManager>(clock));
    (void)managers.back()->load_board(b);
  }
  vx::AIController ai;
  ai.reseed(11);
  std::size_t next = 0;
  std::int64_t candidates = 0;
  for (auto _ : state) {
    ai.setup(managers[next].get(), difficulty);
    next = (next + 1) % managers.size();
    const auto d = ai.decide();
    benchmark::DoNotOptimize(d);
    if (d) candidates += d->candidates;
  }
  state.counters["candidates"] =
      benchmark::Counter(static_cast<double>(candidates) / static_cast<double>(state.iterations()));
}

void BM_choose_move_easy(benchmark::State& state) { choose_move(state, vx::Difficulty::EASY); }
void BM_choose_move_hard(benchmark::State& state) { choose_move(state, vx::Difficulty::HARD); }

// The same on the board value alone, without the node or the board load between calls.
void BM_decide_on_board_value(benchmark::State& state) {
  const std::vector<vx::Board> boards = make_boards();
  vx::Pcg32BoardRng rng(11);
  std::size_t next = 0;
  for (auto _ : state) {
    const auto d = vx::AIController::decide(boards[next], vx::Difficulty::NORMAL, 0, 1, rng);
    benchmark::DoNotOptimize(d);
    next = (next + 1) % boards.size();
  }
}

}  // namespace

BENCHMARK(BM_choose_move_easy);
BENCHMARK(BM_choose_move_hard);
BENCHMARK(BM_decide_on_board_value);
