// The little that the game's rules ask of scene switching: go to a scene by its key, and reach the
// main menu's tour cards when the main menu is on screen. The scenes service implements it; rules tests
// use a recording fake, and a game without scenes the null one.
#pragma once

#include <string_view>

namespace vx {

// The one operation of the main menu scene that the rules call: show the guided tour's card of the
// current step (or none), unless a prompt or a modal of the menu is open.
class MainMenuTour {
 public:
  virtual ~MainMenuTour() = default;
  virtual void show_onboarding_if_needed() = 0;
};

class SceneNavigator {
 public:
  virtual ~SceneNavigator() = default;
  // Changes to the scene of that key ("battle", "menu", ...); a change already running ignores it.
  virtual void goto_scene(std::string_view key) = 0;
  // The current scene when it is the main menu and offers its tour cards; nullptr otherwise.
  [[nodiscard]] virtual MainMenuTour* current_main_menu() = 0;
};

class NullSceneNavigator final : public SceneNavigator {
 public:
  void goto_scene(std::string_view) override {}
  [[nodiscard]] MainMenuTour* current_main_menu() override { return nullptr; }
};

class NullMainMenuTour final : public MainMenuTour {
 public:
  void show_onboarding_if_needed() override {}
};

}  // namespace vx
