// The top bars of the screens that the menu leads to: each screen's own height, the gold above the
// gems where a screen stacks them, and the screen's content starting below its bar.
#include "tests/game/services/screen_fixture.h"

namespace vx {
namespace {

struct ScreenBarsTest : ScreenFixture {};

TEST_F(ScreenBarsTest, each_screen_has_its_own_bar_and_lays_its_content_below_it) {
  progress().add_chest("rare");
  enter<Scene>("menu");
  const struct {
    const char* scene;
    float height;
    const char* below;  // the first control under the bar
    float below_top;
    bool stacked;  // gold above gems
  } cases[] = {{"settings", 68.0f, "OptionsPanel", 96.0f, false},
               {"collection", 80.0f, "CollectionTab_heroes", 104.0f, true},
               {"shop", 82.0f, "ShopTab_hero_packs", 106.0f, true},
               {"rewards", 82.0f, "ChestList", 106.0f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scene);
    game->scenes().goto_scene(c.scene);
    settle();
    ASSERT_EQ(game->scenes().current_scene_key(), c.scene);
    const eng::Rect2 bar = named("TopBar")->get_global_rect();
    EXPECT_FLOAT_EQ(bar.position.y, 12.0f);
    EXPECT_FLOAT_EQ(bar.size.y, c.height);
    // The back button stays inside a low bar.
    const eng::Rect2 back = named("BackButton")->get_global_rect();
    EXPECT_GE(back.position.y, bar.position.y);
    EXPECT_LE(back.position.y + back.size.y, bar.position.y + bar.size.y);
    const eng::Control* below = named(c.below);
    ASSERT_NE(below, nullptr);
    EXPECT_FLOAT_EQ(below->get_global_rect().position.y, c.below_top);
    EXPECT_GT(below->get_global_rect().position.y, bar.position.y + bar.size.y);
    if (!c.stacked) continue;
    const eng::Rect2 gold = named("GoldLabel")->get_global_rect(), gems = named("GemsLabel")->get_global_rect();
    EXPECT_LE(gold.position.y + gold.size.y, gems.position.y + 0.5f);
    EXPECT_FLOAT_EQ(gold.position.x + gold.size.x, gems.position.x + gems.size.x);
    EXPECT_FLOAT_EQ(named<eng::Label>("GemsLabel")->get_style().size, 24.0f);
  }
}

}  // namespace
}  // namespace vx
