// The whole game on a temporary folder, a manual clock and a 720 x 1280 viewport, shown on the main
// menu, with taps as the player makes them and the menu's controls found by name.
#pragma once

#include "engine/sys/memory_secret_store.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/menus/lucky_wheel_modal.h"
#include "game/menus/main_menu.h"
#include "game/services/game.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

namespace vx {

struct MenuFixture : ::testing::Test {
  vxtest::TempFolder folder;
  eng::ManualClock clock;
  eng::SceneTree tree{clock, eng::ClockDrive::BY_TREE};
  eng::Viewport* viewport = tree.get_root().create_child<eng::Viewport>(eng::Vec2{720.0f, 1280.0f});
  eng::Mixer mixer;
  eng::Assets assets{VX_SOURCE_DIR "/assets"};
  // Tuesday 14 November 2023, in the evening.
  eng::ManualSystemClock system_clock{1'700'000'000.0};
  eng::Pcg32 looks;
  std::unique_ptr<Game> game = std::make_unique<Game>(engine(), std::make_unique<eng::MemorySecretStore>());

  ~MenuFixture() override { game.reset(); }

  GameEngine engine(eng::FeatureTags tags = {}) {
    return GameEngine{tree, *viewport, mixer, assets, folder.path(), std::move(tags), system_clock, looks};
  }
  // The game made anew on the same folder, as another build (feature tags, a server) would make it.
  void remake_game(GameEngine with) {
    game.reset();
    game = std::make_unique<Game>(std::move(with), std::make_unique<eng::MemorySecretStore>());
  }

  GameManager& progress() { return game->progress(); }
  // Shows the menu; without the tour unless asked for (a fresh save starts it).
  MainMenu& show_menu(bool with_tour = false) {
    if (!with_tour) progress().skip_onboarding();
    EXPECT_TRUE(game->scenes().show_first_scene("menu"));
    frames(0.05);
    return menu();
  }
  MainMenu& menu() { return *static_cast<MainMenu*>(game->scenes().current_scene()); }
  void frames(double seconds) {
    const double until = clock.now() + seconds - 1e-9;
    while (clock.now() < until) {
      tree.frame(1.0 / 60.0);
      viewport->layout();
    }
  }
  // Waits out a scene change.
  void settle() {
    for (int i = 0; i < 200 && game->scenes().is_busy(); ++i) frames(1.0 / 60.0);
    frames(0.05);
  }
  template <class T = eng::Control>
  T* named(std::string_view name) const {
    Scene* scene = game->scenes().current_scene();
    return scene ? dynamic_cast<T*>(scene->find_node(name)) : nullptr;
  }
  void press_at(eng::Vec2 p) { viewport->push_input(eng::PointerEvent{eng::PointerPhase::PRESS, p, true}); }
  void release_at(eng::Vec2 p) { viewport->push_input(eng::PointerEvent{eng::PointerPhase::RELEASE, p, true}); }
  void tap(eng::Vec2 p) {
    viewport->layout();
    press_at(p);
    release_at(p);
  }
  // A tap on the middle of the named control, as a script's press makes it.
  void tap(std::string_view name) {
    const eng::Control* c = named(name);
    ASSERT_NE(c, nullptr) << name;
    tap(c->get_global_rect().center());
  }
  // The lucky wheel opened from the menu and its free spin started; nullptr when it did not spin.
  LuckyWheelModal* spin_wheel() {
    tap("WheelButton");
    frames(0.3);
    tap("SpinButton");
    auto* wheel = dynamic_cast<LuckyWheelModal*>(menu().modal_layer()->modal());
    return wheel && wheel->is_spinning() ? wheel : nullptr;
  }
  void back() {
    frames(0.25);  // past the back key's debounce
    game->scenes().handle_go_back();
  }
};

}  // namespace vx
