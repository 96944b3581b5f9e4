// The scenes every run can show: each key can be entered and left.
#include "game/scenes/standard_scenes.h"

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/scenes/placeholder_scene.h"
#include "tests/game/scenes/scene_rig.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

// Walks through the registered screens with a real scene manager and checks that a player can get
// into each one and back to the menu. Changes are run to their end under a limit of 100 frames, so
// a change that never finishes fails a check and does not hang the test.
struct StandardScenesTest : ::testing::Test, SceneRig {
  eng::Assets assets{VX_SOURCE_DIR "/assets"};

  StandardScenesTest() {
    register_standard_scenes(*scenes, SceneServices{i18n, audio, assets, "Desktop", PlatformLine::SHOWN});
    register_menu_stand_in();
  }
  void change_to(std::string_view key) {
    scenes->goto_scene(key);
    for (int i = 0; i < 100 && scenes->is_busy(); ++i) tree.frame(0.01);
    run(0.3);  // past the back key's debounce
  }
  template <class T>
  T* named(std::string_view name) const {
    // A missing node gives null, which the caller must check. The type is not checked, so `T` has
    // to match the node of that name.
    return static_cast<T*>(scenes->current_scene()->find_node(name));
  }
};

TEST_F(StandardScenesTest, every_screen_can_be_entered_and_left_by_its_back_button_and_the_back_key) {
  ASSERT_TRUE(scenes->show_first_scene("menu"));
  for (const auto& e : SceneManager::SCENES) {
    // The menu is where each visit starts and ends, and the boot screen ignores the back key, so
    // neither fits this round trip.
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

    // A second visit, because the back button has already closed the first: this one leaves by the
    // back key.
    change_to(e.key);
    scenes->handle_go_back();
    for (int i = 0; i < 100 && scenes->is_busy(); ++i) tree.frame(0.01);
    EXPECT_EQ(scenes->current_scene_key(), "menu");
    run(0.3);
  }
}

}  // namespace
}  // namespace vx
