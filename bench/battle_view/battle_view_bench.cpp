// Frames of the battle's stage at 720 x 1280 on the headless display: the two hero figures where
// the battle stands them, and a busy fight around them. Each measure comes in two loads:
//
//   Idle   both figures idling (breathing, blinking, the odd flourish)
//   Burst  both trading blows: an attack and a hit every half second (sparks, squashes, flashes),
//          an ability now and then, a new wave over the board every 0.6 s in each style by turn,
//          and a damage number and a label every quarter second, so that about a dozen
//          effects are alive in every frame
//
// and each load in the three measures of bench/support/frame_bench.h: BM_<load>Update (poses,
// sparks, particles, tweens), BM_<load>UpdateAndTessellate (pictures painted once, then reused) and
// BM_<load>Frame. The floor under the frames, an empty screen cleared and presented, is
// BM_EmptyFrame of board_view_bench.
#include "bench/support/frame_bench.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/scene_tree.h"
#include "engine/io/assets.h"
#include "engine/text/font_chain.h"
#include "game/battle/view/battle_view_factory.h"

#include <benchmark/benchmark.h>


namespace {

constexpr double FRAME = 1.0 / 60.0;
constexpr const char* STYLES[] = {"fire", "heal", "frost", "lightning", "stars", "slash", "void"};

enum class Load { IDLE, BURST };

struct Stage {
  eng::ManualClock clock;
  eng::SceneTree tree{clock, eng::ClockDrive::BY_TREE};
  eng::Pcg32 looks{5};
  vx::HeroViewFactory views{looks, {}};
  eng::Node2D* battle = tree.get_root().create_child<eng::Node2D>("Battle");
  vx::HeroFigure* player = nullptr;
  vx::HeroFigure* enemy = nullptr;
  Load load;
  int frame_no = 0;
  int effects_made = 0;

  explicit Stage(Load l) : load(l) {
    enemy = views.add_figure(*battle);
    enemy->setup({0.62, 0.3, 1.0, 1.0}, vx::FigureSide::ENEMY, "necromancer");
    enemy->set_placement({720.0f * 0.81f, 138.0f}, 1.26f);
    player = views.add_figure(*battle);
    player->setup({1.0, 0.5, 0.16, 1.0}, vx::FigureSide::PLAYER, "ray");
    player->set_placement({720.0f * 0.17f, 1280.0f - 122.0f}, 1.32f);
  }

  void step() {
    if (load == Load::BURST) {
      const int n = frame_no;
      if (n % 30 == 0) {
        player->play_attack();
        enemy->play_hit();
      }
      if (n % 30 == 15) {
        enemy->play_attack();
        player->play_hit();
      }
      if (n % 150 == 75) player->play_ability();
      if (n % 36 == 0) {
        views.spawn_fire_wave(*battle, {360.0f, 634.0f}, 8.0f * 85.0f, 1.8f * 85.0f, 0.6, STYLES[(n / 36) % 7],
                              {1.0, 0.5, 0.16, 1.0}, {1.0, 1.0, 1.0, 1.0});
        ++effects_made;
      }
      if (n % 15 == 0) {
        views.show_damage(*battle, enemy->position() + eng::Vec2{0.0f, -96.0f}, 20 + n % 60,
                          n % 60 == 0 ? vx::BattleViewFactory::DamageLook::CRITICAL
                                      : vx::BattleViewFactory::DamageLook::NORMAL);
        views.show_label(*battle, player->position() + eng::Vec2{0.0f, -60.0f}, "+45 HP", {0.35, 0.95, 0.55, 1.0});
        effects_made += 2;
      }
    }
    ++frame_no;
    tree.frame(FRAME);
  }
};

void run(benchmark::State& state, Load load, vx_bench::Measure measure) {
  vx_bench::FrameBench bench(measure);
  if (!bench.ok()) return state.SkipWithError("no GL display");
  Stage stage(load);
  eng::FontChain fonts(eng::Assets::from_environment().path("fonts").value_or("assets/fonts"));
  bench.canvas().set_fonts(&fonts);
  bench.run(state, stage.tree.get_root(), [&stage] { stage.step(); }, 240);
  state.counters["nodes_on_stage"] = stage.battle->get_child_count();
  state.counters["effects_made"] = stage.effects_made;
}

void BM_IdleUpdate(benchmark::State& s) { run(s, Load::IDLE, vx_bench::Measure::UPDATE); }
void BM_IdleUpdateAndTessellate(benchmark::State& s) { run(s, Load::IDLE, vx_bench::Measure::TESSELLATE); }
void BM_IdleFrame(benchmark::State& s) { run(s, Load::IDLE, vx_bench::Measure::FRAME); }
void BM_BurstUpdate(benchmark::State& s) { run(s, Load::BURST, vx_bench::Measure::UPDATE); }
void BM_BurstUpdateAndTessellate(benchmark::State& s) { run(s, Load::BURST, vx_bench::Measure::TESSELLATE); }
void BM_BurstFrame(benchmark::State& s) { run(s, Load::BURST, vx_bench::Measure::FRAME); }

BENCHMARK(BM_IdleUpdate)->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK(BM_IdleUpdateAndTessellate)->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK(BM_BurstUpdate)->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK(BM_BurstUpdateAndTessellate)->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK(BM_BurstFrame)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
