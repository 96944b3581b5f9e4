// Scene: the root control of one screen, shown full-screen by the scene manager. A scene builds its
// own controls when it enters the tree, and may take the back key before the manager acts on it.
#pragma once

#include "engine/ui/control.h"
#include "game/core/scene_navigator.h"

#include <string>

namespace vx {

class Scene : public eng::Control {
public:
  explicit Scene(std::string name = {}) : eng::Control(std::move(name)) {
    set_anchors_and_offsets_preset(eng::Preset::FULL_RECT);
  }

  // The back key reached this scene: answer true when it was used here (a modal of the scene closed,
  // or the scene acted on it), false to let the scene manager go on (back to the main menu).
  [[nodiscard]] virtual bool on_back_pressed() { return false; }
  // The main menu offers its guided tour's cards to the rules; every other scene answers nullptr.
  [[nodiscard]] virtual MainMenuTour* main_menu_tour() { return nullptr; }

  // The key this scene was built for ("menu", "shop", ...); set by the scene manager.
  const std::string& get_scene_key() const { return _scene_key; }
  void set_scene_key(std::string key) { _scene_key = std::move(key); }

private:
  std::string _scene_key;
};

}  // namespace vx
