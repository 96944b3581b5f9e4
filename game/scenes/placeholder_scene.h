// PlaceholderScene: a screen that is not built yet, shown with its title and a back button so that
// every scene key can be entered and left.
#pragma once

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/core/audio_manager.h"
#include "game/scenes/scene.h"

#include <string>

namespace vx {

class SceneManager;

class PlaceholderScene final : public Scene {
public:
  static constexpr eng::Color BACKGROUND{0.08f, 0.09f, 0.16f, 1.0f};

  PlaceholderScene(std::string name, std::string title, std::string back_text, SceneManager& scenes,
                   AudioManager& audio);

  eng::Label* get_title() const { return _title; }
  eng::Button* get_back_button() const { return _back; }

protected:
  void ready() override;

private:
  std::string _title_text;
  std::string _back_text;
  SceneManager& _scenes;
  AudioManager& _audio;
  eng::Label* _title = nullptr;
  eng::Button* _back = nullptr;
};

}  // namespace vx
