// The placeholder main menu's buttons, music and back key.
#include "game/scenes/main_menu_placeholder.h"

#include "engine/ui/box_container.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "game/scenes/scene_manager.h"
#include "game/scenes/toast_helper.h"

namespace vx {

namespace {
constexpr eng::Color BACKGROUND{0.08f, 0.09f, 0.16f, 1.0f};
constexpr float BUTTON_WIDTH = 440.0f;
constexpr float BUTTON_HEIGHT = 76.0f;
constexpr float BUTTON_GAP = 14.0f;
}  // namespace

MainMenuPlaceholder::MainMenuPlaceholder(SceneManager& scenes, const I18n& i18n, AudioManager& audio)
    : Scene("MainMenu"), _scenes(scenes), _i18n(i18n), _audio(audio) {}

void MainMenuPlaceholder::ready() {
  auto* bg = create_child<eng::ColorRect>(BACKGROUND, "Background");
  bg->set_anchors_and_offsets_preset(eng::Preset::FULL_RECT);
  bg->set_mouse_filter(eng::MouseFilter::IGNORE);

  auto* title = create_child<eng::Label>("VORNIX", "Title");
  eng::TextStyle style;
  style.size = 56.0f;
  style.weight = eng::FontWeight::BOLD;
  style.color = {1.0f, 0.55f, 0.2f, 1.0f};
  style.outline = 6.0f;
  style.outline_color = {0.0f, 0.0f, 0.0f, 0.7f};
  title->set_style(style);
  title->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
  title->set_anchors(0.0f, 0.0f, 1.0f, 0.0f);
  title->set_offsets(0.0f, 100.0f, 0.0f, 180.0f);

  // The gap is counted once per button and then taken off once, since gaps lie only between
  // buttons: nine entries give 9 * (76 + 14) - 14 = 796, so the column runs from 240 to 1036.
  const float column_height =
      static_cast<float>(ENTRIES.size()) * (BUTTON_HEIGHT + BUTTON_GAP) - BUTTON_GAP;
  auto* column = create_child<eng::VBoxContainer>("Buttons");
  column->set_separation(BUTTON_GAP);
  column->set_anchors(0.5f, 0.0f, 0.5f, 0.0f);
  column->set_offsets(-BUTTON_WIDTH / 2.0f, 240.0f, BUTTON_WIDTH / 2.0f, 240.0f + column_height);
  for (const Entry& e : ENTRIES) {
    auto* button = column->create_child<eng::Button>(_i18n.t(e.text_key), std::string(e.button));
    button->set_custom_minimum_size({BUTTON_WIDTH, BUTTON_HEIGHT});
    // Captured by value because the handler runs long after the loop; the view stays valid as it
    // points at a literal in the static ENTRIES table. The key must also be in
    // SceneManager::SCENES, or the press only logs an error.
    const std::string_view target = e.scene_key;
    button->pressed.connect(*this, [this, target] {
      _audio.play_sfx("click");
      // Dropped while a change is still running, for example during the curtain's fade-out, when
      // taps already get through; the click is heard all the same.
      _scenes.goto_scene(target);
    });
  }

  _audio.play_music("menu");
}

// Returning true ends SceneManager::handle_go_back at this scene, after its debounce.
bool MainMenuPlaceholder::on_back_pressed() {
  (void)ToastHelper::show(this, _i18n.t("exit_app_title"));
  return true;
}

}  // namespace vx
