// Whole arena battles on the instant clock, from the first turn to the applied result: the foe's
// computer player against a second one on the player's side, hits, energy, ultimates and abilities,
// fever, and the result applied to a save in memory. Each iteration plays the next seed.
#include "tools/battle_sim/sim_game.h"
#include "tools/battle_sim/sim_options.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

void BM_whole_arena_battle(benchmark::State& state) {
  vx::sim::SimWorld world;
  vx::sim::SimOptions options;
  std::uint64_t seed = 1;
  std::int64_t turns = 0;
  std::int64_t won = 0;
  for (auto _ : state) {
    const vx::sim::GameOutcome g =
        vx::sim::play_game(world, options, {seed++, vx::Difficulty::HARD, vx::Difficulty::NORMAL});
    benchmark::DoNotOptimize(g.hash);
    turns += g.turns;
    won += g.player_won ? 1 : 0;
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["turns"] = benchmark::Counter(static_cast<double>(turns) / n);
  state.counters["player_wins"] = benchmark::Counter(static_cast<double>(won) / n);
}

}  // namespace

BENCHMARK(BM_whole_arena_battle)->Unit(benchmark::kMicrosecond);
