// Frames of the board screen while chains play: a seeded board whose first move is swiped again
// as soon as the last chain has settled, so nearly every frame falls inside a chain (swaps, bursts,
// trails, falls, spawns). Three measures per frame, at 720 x 1280 on the headless display:
//
//   BM_BoardUpdate               the tree's frame: the chain, the tweens, the particles
//   BM_BoardUpdateAndTessellate  and the board's drawing built into the canvas batch (textures
//                                painted once, then reused); the renderer's work is not timed
//   BM_BoardFrame                and submitted, rendered and presented
//
// Wall time of BM_BoardFrame includes llvmpipe's rasterising, which a real GPU does on its own;
// the CPU column is the game's thread alone.
//
// The GL renderer is llvmpipe here; LP_NUM_THREADS=1 keeps it on one core, as the game's budget
// is counted (run under `taskset -c 0` for the rest of the process).
#include "bench/support/frame_bench.h"
#include "engine/backend/headless/headless_display.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/scene_tree.h"
#include "game/board/memory_board_services.h"
#include "game/board/view/board_view.h"

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

constexpr double FRAME = 1.0 / 60.0;
constexpr std::uint64_t SEED = 20261231;

struct Rig {
  eng::ManualClock clock;
  eng::SceneTree tree{clock, eng::ClockDrive::BY_TREE};
  vx::MemoryBoardServices services;
  eng::Pcg32 looks{11};
  vx::BoardView* view = nullptr;
  int chains = 0;

  Rig() {
    view = tree.get_root().create_child<vx::BoardView>(clock, services, looks);
    view->set_position({360.0f, 640.0f});
    view->board().set_board_seed(SEED);
    view->board().build_board();
  }

  // Plays the board's first move whenever the board rests, then steps one frame.
  void step() {
    vx::BoardManager& b = view->board();
    if (!b.is_busy()) {
      const std::vector<vx::Cell> pair = view->input().find_first_hint_pair();
      if (pair.size() == 2) {
        b.try_swap(pair[0].x, pair[0].y, pair[1].x - pair[0].x, pair[1].y - pair[0].y);
        ++chains;
      }
    }
    tree.frame(FRAME);
  }
};

void run(benchmark::State& state, vx_bench::Measure measure) {
  vx_bench::FrameBench bench(measure);
  if (!bench.ok()) return state.SkipWithError("no GL display");
  Rig rig;
  bench.run(state, rig.tree.get_root(), [&rig] { rig.step(); }, 120);
  state.counters["chains"] = rig.chains;
  state.counters["pieces"] = rig.view->piece_view_count();
}

void BM_BoardUpdate(benchmark::State& state) { run(state, vx_bench::Measure::UPDATE); }
void BM_BoardUpdateAndTessellate(benchmark::State& state) { run(state, vx_bench::Measure::TESSELLATE); }
void BM_BoardFrame(benchmark::State& state) { run(state, vx_bench::Measure::FRAME); }

// The floor under BM_BoardFrame: clearing and presenting an empty screen on the same renderer.
void BM_EmptyFrame(benchmark::State& state) {
  setenv("LP_NUM_THREADS", "1", 0);
  auto display = eng::HeadlessDisplay::create(eng::HeadlessRenderer::GL);
  if (!display) return state.SkipWithError("no GL display");
  for (auto _ : state) {
    SDL_SetRenderDrawColor(display->renderer(), 13, 15, 30, 255);
    SDL_RenderClear(display->renderer());
    display->present();
  }
  state.SetLabel(display->renderer_name());
}

BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK(BM_BoardUpdate)->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK(BM_BoardUpdateAndTessellate)->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK(BM_BoardFrame)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
