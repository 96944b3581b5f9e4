// A battle given the drawn views: its figures are hero figures standing where the battle places
// them, facing each other, and its hits rise as damage numbers beside them.
#include "game/battle/view/battle_view_factory.h"
#include "game/battle/view/floating_text.h"
#include "game/battle/view/hero_display.h"
#include "tests/game/battle/battle_fixture.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

class BattleStageTest : public vxtest::BattleFixture {
protected:
  Battle& start_drawn() {
    battle = std::make_unique<Battle>(BattleSetup{instant, *progress, nullptr, &services, nullptr, &views, nullptr,
                                                  &link, 42, {720.0f, 1280.0f}});
    battle->start_up();
    battle->begin_match();
    return *battle;
  }

  eng::Pcg32 looks{8};
  HeroViewFactory views{looks, {}};
};

TEST_F(BattleStageTest, the_battle_stands_two_drawn_figures_facing_each_other_and_floats_its_hits) {
  progress->start_arena_battle();
  Battle& b = start_drawn();
  auto* player = dynamic_cast<HeroDisplay*>(&b.player_figure()->node());
  auto* enemy = dynamic_cast<HeroDisplay*>(&b.enemy_figure()->node());
  ASSERT_TRUE(player && enemy);
  EXPECT_EQ(player->get_parent(), &b);
  EXPECT_EQ(player->hero_id(), "ray");
  EXPECT_EQ(player->facing(), 1);
  EXPECT_EQ(enemy->facing(), -1);
  EXPECT_EQ(player->get_position(), (eng::Vec2{720.0f * 0.17f, 1280.0f - 122.0f}));
  EXPECT_EQ(enemy->get_position(), (eng::Vec2{720.0f * 0.81f, 138.0f}));
  EXPECT_FLOAT_EQ(player->get_scale().x, 1.32f);
  EXPECT_FLOAT_EQ(enemy->get_scale().x, 1.26f);

  swipe_any(b);
  ASSERT_LT(b.enemy_hp, b.enemy_max_hp);
  int numbers = 0;
  for (int i = 0; i < b.get_child_count(); ++i) {
    const auto* t = dynamic_cast<const FloatingText*>(b.get_child(i));
    if (t && !t->text().empty() && t->text()[0] == '-') ++numbers;
  }
  EXPECT_GE(numbers, 2);  // the player's hit on the foe and the foe's answer
}

}  // namespace
}  // namespace vx
