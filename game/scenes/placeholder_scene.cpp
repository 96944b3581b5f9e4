// The placeholder screen's title and back button.
#include "game/scenes/placeholder_scene.h"

#include "engine/ui/color_rect.h"
#include "game/scenes/scene_manager.h"

namespace vx {

PlaceholderScene::PlaceholderScene(std::string name, std::string title, std::string back_text, SceneManager& scenes,
                                   AudioManager& audio)
    : Scene(std::move(name)), _title_text(std::move(title)), _back_text(std::move(back_text)), _scenes(scenes),
      _audio(audio) {}

// Until this has run, get_title() and get_back_button() return nullptr; the constructor only
// stores the texts.
void PlaceholderScene::ready() {
  auto* bg = create_child<eng::ColorRect>(BACKGROUND, "Background");
  bg->set_anchors_and_offsets_preset(eng::Preset::FULL_RECT);
  bg->set_mouse_filter(eng::MouseFilter::IGNORE);

  _title = create_child<eng::Label>(_title_text, "Title");
  _title->set_font_size(40.0f);
  _title->set_weight(eng::FontWeight::BOLD);
  _title->set_outline(4.0f, {0.0f, 0.0f, 0.0f, 0.7f});
  _title->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
  _title->set_anchors(0.0f, 0.0f, 1.0f, 0.0f);
  _title->set_offsets(0.0f, 110.0f, 0.0f, 180.0f);

  _back = create_child<eng::Button>(_back_text, "BackButton");
  _back->set_anchors(0.0f, 0.0f, 0.0f, 0.0f);
  // With all anchors at the top left corner the offsets are plain edges: a 200 by 64 button, 24 in
  // from the left and the top.
  _back->set_offsets(24.0f, 24.0f, 224.0f, 88.0f);
  // The back key ends the same way: this class keeps Scene's on_back_pressed(), which answers
  // false, so the scene manager plays the click and goes to the menu itself.
  _back->pressed.connect(*this, [this] {
    _audio.play_sfx("click");
    _scenes.goto_scene("menu");
  });
}

}  // namespace vx
