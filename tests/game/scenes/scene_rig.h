// A screen for scene tests: a scene tree on a manual clock, a 720 x 1280 viewport, the services the
// scenes use (on a temporary save folder) and online services whose prompts a test opens and closes.
#pragma once

#include "engine/audio/mixer.h"
#include "engine/core/clock.h"
#include "engine/core/scene_tree.h"
#include "engine/sys/memory_secret_store.h"
#include "engine/ui/viewport.h"
#include "game/core/audio_manager.h"
#include "game/core/i18n.h"
#include "game/core/online_services.h"
#include "game/core/save_manager.h"
#include "game/scenes/scene_manager.h"
#include "tests/support/temp_folder.h"

#include <memory>

namespace vx {

// The online service with its three prompts under the test's control; every question is counted.
class FakeOnline final : public OnlinePvPApi {
public:
  bool blocking_update = false;
  bool optional_update = false;
  bool cloud_modal = false;
  mutable int asked = 0;
  int dismissed = 0;

  [[nodiscard]] bool has_blocking_update_modal() const override { return ++asked, blocking_update; }
  [[nodiscard]] bool has_optional_update_modal() const override { return ++asked, optional_update; }
  void dismiss_optional_update_modal() override {
    ++dismissed;
    optional_update = false;
  }
  [[nodiscard]] bool has_cloud_modal() const override { return ++asked, cloud_modal; }
  [[nodiscard]] CloudSyncApi* cloud() override { return nullptr; }
  [[nodiscard]] nlohmann::json current_match() const override { return nullptr; }
};

class FakeInvites final : public InviteNotifierApi {
public:
  bool popup_open = false;
  int declined = 0;

  [[nodiscard]] bool on_back_pressed() override {
    if (!popup_open) return false;
    popup_open = false;
    ++declined;
    return true;
  }
};

struct SceneRig {
  vxtest::TempFolder folder;
  eng::MemorySecretStore secrets;
  std::unique_ptr<SaveManager> save = make_save(folder, secrets);
  I18n i18n{*save};
  eng::Mixer mixer;
  AudioManager audio{mixer, AudioSwitches{}};
  eng::ManualClock clock;
  eng::SceneTree tree{clock, eng::ClockDrive::BY_TREE};
  eng::Viewport* viewport = tree.get_root().create_child<eng::Viewport>(eng::Vec2{720.0f, 1280.0f});
  FakeOnline online;
  FakeInvites invites;
  std::unique_ptr<SceneManager> scenes = std::make_unique<SceneManager>(tree, *viewport, audio, online, &invites);

  ~SceneRig() { scenes.reset(); }

  // The menus register the real main menu; scene tests only need a "menu" to come back to.
  void register_menu_stand_in() {
    (void)scenes->register_scene("menu", [] { return std::make_unique<Scene>("MainMenu"); });
  }

  static std::unique_ptr<SaveManager> make_save(const vxtest::TempFolder& f, eng::SecretStore& s) {
    auto save = std::make_unique<SaveManager>(f.path(), s);
    save->load_game();
    return save;
  }

  // Frames of `step` seconds until `seconds` of game time have passed.
  void run(double seconds, double step = 0.01) {
    const double until = clock.now() + seconds - 1e-9;
    while (clock.now() < until) tree.frame(step);
  }
  // Frames until the clock reads `t`.
  void run_to(double t, double step = 0.01) { run(t - clock.now(), step); }
};

}  // namespace vx
