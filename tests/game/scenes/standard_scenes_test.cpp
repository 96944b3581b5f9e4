// The scenes every run can show: each key can be entered and left, and the placeholder main menu.
#include "game/scenes/standard_scenes.h"

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/scenes/main_menu_placeholder.h"
#include "game/scenes/placeholder_scene.h"
#include "tests/game/scenes/scene_rig.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

struct StandardScenesTest : ::testing::Test, SceneRig {
  eng::Assets assets{VX_SOURCE_DIR "/assets"};

  StandardScenesTest() {
    register_standard_scenes(*scenes, SceneServices{i18n, audio, assets, "Desktop", PlatformLine::SHOWN});
  }
  void change_to(std::string_view key) {
    scenes->goto_scene(key);
    for (int i = 0; i < 100 && scenes->is_busy(); ++i) tree.frame(0.01);
    run(0.3);  // past the back key's debounce
  }
  template <class T>
  T* named(std::string_view name) const {
    return static_cast<T*>(scenes->current_scene()->find_node(name));
  }
};

TEST_F(StandardScenesTest, every_screen_can_be_entered_and_left_by_its_back_button_and_the_back_key) {
  ASSERT_TRUE(scenes->show_first_scene("menu"));
  for (const auto& e : SceneManager::SCENES) {
    if (e.key == "boot" || e.key == "menu") continue;
    SCOPED_TRACE(std::string(e.key));
    change_to(e.key);
    ASSERT_EQ(scenes->current_scene_key(), e.key);
    const auto* title = named<eng::Label>("Title");
    ASSERT_NE(title, nullptr);
    EXPECT_FALSE(title->get_text().empty());
    EXPECT_NE(title->get_text(), std::string(e.key));  // a text from the tables, not its key
    auto* back = named<eng::Button>("BackButton");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->get_text(), i18n.t("back"));
    back->press();
    for (int i = 0; i < 100 && scenes->is_busy(); ++i) tree.frame(0.01);
    EXPECT_EQ(scenes->current_scene_key(), "menu");

    change_to(e.key);
    scenes->handle_go_back();
    for (int i = 0; i < 100 && scenes->is_busy(); ++i) tree.frame(0.01);
    EXPECT_EQ(scenes->current_scene_key(), "menu");
    run(0.3);
  }
}

TEST_F(StandardScenesTest, the_main_menu_plays_its_music_and_leads_to_each_screen) {
  ASSERT_TRUE(scenes->show_first_scene("menu"));
  EXPECT_TRUE(audio.music_player().is_playing());
  EXPECT_TRUE(audio.has_cached_music("menu"));
  for (const auto& entry : MainMenuPlaceholder::ENTRIES) {
    SCOPED_TRACE(std::string(entry.button));
    auto* button = named<eng::Button>(entry.button);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->get_text(), i18n.t(entry.text_key));
    button->press();
    for (int i = 0; i < 100 && scenes->is_busy(); ++i) tree.frame(0.01);
    EXPECT_EQ(scenes->current_scene_key(), entry.scene_key);
    change_to("menu");
  }
}

TEST_F(StandardScenesTest, the_back_key_on_the_main_menu_asks_about_leaving_and_stays) {
  ASSERT_TRUE(scenes->show_first_scene("menu"));
  run(0.5);
  scenes->handle_go_back();
  EXPECT_FALSE(scenes->is_busy());
  EXPECT_EQ(scenes->current_scene_key(), "menu");
  const auto* toast = named<eng::Control>("Toast");
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(static_cast<const eng::Label*>(toast->get_child(0))->get_text(), i18n.t("exit_app_title"));
  EXPECT_EQ(scenes->current_main_menu(), nullptr);  // the placeholder has no tour cards
}

}  // namespace
}  // namespace vx
