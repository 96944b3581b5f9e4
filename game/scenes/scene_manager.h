// SceneManager: every change of scene goes through it, and it answers the back key.
//
// One scene is shown at a time, full-screen under the viewport. A change fades a black curtain in
// (it takes every tap meanwhile), swaps the scene, waits a frame and fades the curtain out:
//
//   goto_scene ──► curtain 0→1 (0.14 s, blocks input) ──► new scene ──► one frame ──► curtain 1→0 (0.14 s)
//   _busy:  true ─────────────────────────────────────────────────────────────────────────────► false
//
// A change asked for while one runs is dropped, not queued. Scenes are built by the factory
// registered for their key, afresh on every visit.
#pragma once

#include "engine/core/object.h"
#include "engine/core/scene_tree.h"
#include "engine/core/signal.h"
#include "engine/core/task.h"
#include "engine/ui/canvas_layer.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/viewport.h"
#include "game/core/audio_manager.h"
#include "game/core/online_services.h"
#include "game/core/scene_navigator.h"
#include "game/scenes/scene.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vx {

class SceneManager final : public SceneNavigator {
public:
  struct SceneEntry {
    std::string_view key;
    std::string_view scene;  // the scene it names, as error lines and the online services see it
  };
  // The eleven scenes of the game, by key.
  static constexpr std::array<SceneEntry, 11> SCENES = {{
      {"boot", "scenes/boot"},
      {"menu", "scenes/main_menu"},
      {"battle", "scenes/battle"},
      {"campaign", "scenes/campaign"},
      {"heroes", "scenes/heroes"},
      {"arena", "scenes/arena"},
      {"collection", "scenes/collection"},
      {"settings", "scenes/settings"},
      {"rewards", "scenes/rewards"},
      {"shop", "scenes/shop"},
      {"friends", "scenes/friends"},
  }};
  // Above every other layer: the update prompt (126), the cloud choice (125), the invite popup (110).
  static constexpr int CURTAIN_LAYER = 128;
  static constexpr double FADE_SECONDS = 0.14;
  // A back press this soon after the last one that reached the scenes is dropped.
  static constexpr double BACK_DEBOUNCE_MS = 200.0;
  // Error codes of a scene that could not be shown: no factory for its key, or the factory built nothing.
  static constexpr int ERR_FILE_NOT_FOUND = 7;
  static constexpr int ERR_CANT_CREATE = 20;

  using SceneFactory = std::function<std::unique_ptr<Scene>()>;

  // After a new scene entered the tree, with its key.
  eng::Signal<const std::string&> scene_changed;

  // `invites` may be nullptr (no invite popup service); the online service is required.
  SceneManager(eng::SceneTree& tree, eng::Viewport& viewport, AudioManager& audio, OnlinePvPApi& online,
               InviteNotifierApi* invites = nullptr);
  ~SceneManager() override;
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  // How the scene of a key is built; a later call replaces the earlier factory. Unknown keys are refused.
  bool register_scene(std::string_view key, SceneFactory factory);
  void set_online_services(OnlinePvPApi& online, InviteNotifierApi* invites);

  // Shows the first scene of the run at once, without the curtain. False when it cannot be built.
  [[nodiscard]] bool show_first_scene(std::string_view key);
  // Changes to the scene of the key under the curtain; ignored while a change runs.
  void goto_scene(std::string_view key) override;
  // The current scene when it is the main menu and offers its tour cards.
  [[nodiscard]] MainMenuTour* current_main_menu() override;
  // The back chain: the invite popup, a running change, the update prompts and the cloud choice
  // first, then the debounce, then the current scene, then back to the main menu.
  void handle_go_back();

  [[nodiscard]] bool is_busy() const { return _busy; }
  [[nodiscard]] Scene* current_scene() const { return _current.get(); }
  // The key of the current scene, empty when none is shown.
  [[nodiscard]] std::string current_scene_key() const;
  // The scene named by a key, or nothing for an unknown key.
  [[nodiscard]] static std::optional<std::string_view> scene_of(std::string_view key);
  // The key of a scene, or nothing when it matches no key.
  [[nodiscard]] static std::optional<std::string_view> key_of_scene(std::string_view scene);
  [[nodiscard]] eng::ColorRect& curtain() const { return *_curtain; }

private:
  eng::Task<> _change(std::string key);
  eng::Task<> _fade_curtain(float to);
  // Builds and shows the scene; on failure the error line, and the old scene stays.
  bool _switch_to(std::string_view key);

  eng::SceneTree& _tree;
  eng::Viewport& _viewport;
  AudioManager& _audio;
  OnlinePvPApi* _online;
  InviteNotifierApi* _invites;
  std::map<std::string, SceneFactory, std::less<>> _factories;
  eng::ObjectRef<eng::CanvasLayer> _curtain_layer;
  eng::ColorRect* _curtain = nullptr;  // a child of the curtain layer, which lives as long as this
  eng::ObjectRef<Scene> _current;
  eng::ScopedConnection _back_connection;
  double _last_back_ms = 0.0;
  bool _busy = false;
};

}  // namespace vx
