// Frames of a battle at 720 x 1280 as the player sees it, mid-chain: the board shown by its view,
// both hero figures and their effects, and the battle screen with its bars, labels and popups over
// them. The computer plays both sides without pause (the player's side through the autoplay), so
// nearly every frame has a chain falling, popups, damage numbers and bars moving. Measures of
// bench/support/frame_bench.h: BM_BattleUpdate, BM_BattleUpdateAndTessellate and BM_BattleFrame
// (its "submits" counter is the draw calls of the last frame).
#include "bench/support/frame_bench.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/scene_tree.h"
#include "engine/io/assets.h"
#include "engine/sys/memory_secret_store.h"
#include "engine/sys/system_clock.h"
#include "engine/text/font_chain.h"
#include "engine/ui/viewport.h"
#include "game/battle/screen/battle_autoplay.h"
#include "game/battle/screen/battle_screen.h"
#include "game/battle/view/battle_view_factory.h"
#include "game/board/view/board_view.h"
#include "game/core/save_manager.h"
#include "game/progress/random_draw.h"

#include <benchmark/benchmark.h>

namespace {

constexpr double FRAME = 1.0 / 60.0;

class Keys final : public vx::TextLookup {
 public:
  std::string t(std::string_view key) const override { return std::string(key); }
  bool has_key(std::string_view) const override { return false; }
  std::string current_lang() const override { return "en"; }
};

class QuietBoard final : public vx::BoardServices {
 public:
  void play_sfx(std::string_view) override {}
  bool low_graphics() const override { return false; }
  void record_quest_stat(std::string_view, int) override {}
  std::string equipped_effect_id() const override { return {}; }
};

struct Scene {
  eng::ManualClock clock;
  eng::SceneTree tree{clock, eng::ClockDrive::BY_TREE};
  eng::MemorySecretStore secrets;
  vx::SaveManager save{vx::SaveStorage::MEMORY, secrets};
  eng::ManualSystemClock wall{1'700'000'000.0};
  eng::Pcg32 economy{7};
  vx::RandomDrawOf<eng::Pcg32> draw{economy};
  std::unique_ptr<vx::GameManager> progress;
  eng::Pcg32 looks{5};
  vx::HeroViewFactory views{looks, {}};
  vx::BattleServices services;
  QuietBoard board_services;
  Keys text;
  vx::Battle* battle = nullptr;
  int restarts = 0;

  Scene() {
    save.load_game();
    progress = std::make_unique<vx::GameManager>(save, wall, draw);
    progress->start();
    start();
  }

  void start() {
    if (eng::Node* old = tree.get_root().get_child_count() > 0 ? tree.get_root().get_child(0) : nullptr)
      old->queue_free();
    auto* vp = tree.get_root().create_child<eng::Viewport>(eng::Vec2{720.0f, 1280.0f});
    auto* world = vp->create_child<eng::Node2D>("World");
    vx::BattleSetup setup{clock, *progress, &text, &services, &board_services, &views};
    setup.seed = 1234 + static_cast<std::uint64_t>(restarts);
    auto made = std::make_unique<vx::Battle>(setup);
    made->start_up();
    auto* view = world->create_child<vx::BoardView>(clock, board_services, looks, *made->_board);
    const eng::Rect2 r = made->board_rect();
    view->set_position(r.position + r.size * 0.5f);
    battle = world->add_child(std::move(made));
    auto* screen = vp->create_child<vx::BattleScreen>(
        vx::BattleScreenContext{clock, *progress, text, services, nullptr, &looks, &board_services},
        eng::Vec2{720.0f, 1280.0f});
    screen->setup(*battle);
    vp->create_child<vx::BattleAutoplay>(*battle, vx::Difficulty::HARD, 99);
    battle->begin_match();
    ++restarts;
  }

  void step() {
    // A battle over (after its finisher) makes way for the next one, so the load stays a fight.
    if (battle && battle->is_over() && battle->result()) {
      start();
    }
    tree.frame(FRAME);
  }
};

void run(benchmark::State& state, vx_bench::Measure measure) {
  vx_bench::FrameBench bench(measure);
  if (!bench.ok()) return state.SkipWithError("no GL display");
  Scene scene;
  eng::FontChain fonts(eng::Assets::from_environment().path("fonts").value_or("assets/fonts"));
  bench.canvas().set_fonts(&fonts);
  bench.run(state, scene.tree.get_root(), [&scene] { scene.step(); }, 300);
  state.counters["battles"] = scene.restarts;
}

void BM_BattleUpdate(benchmark::State& s) { run(s, vx_bench::Measure::UPDATE); }
void BM_BattleUpdateAndTessellate(benchmark::State& s) { run(s, vx_bench::Measure::TESSELLATE); }
void BM_BattleFrame(benchmark::State& s) { run(s, vx_bench::Measure::FRAME); }

BENCHMARK(BM_BattleUpdate)->Unit(benchmark::kMillisecond)->Iterations(1200);
BENCHMARK(BM_BattleUpdateAndTessellate)->Unit(benchmark::kMillisecond)->Iterations(1200);
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMillisecond)->Iterations(1200);

}  // namespace
