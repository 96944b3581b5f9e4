// The rewards screen: the chest grid and the empty state, and the opening's timeline on the manual
// clock, with the chest used up exactly once, together with its grant.
#include "tests/game/services/screen_fixture.h"

#include "game/menus/rewards_screen.h"

#include <fstream>

namespace vx {
namespace {

struct RewardsScreenTest : ScreenFixture {
  RewardsScreen& open_with(std::initializer_list<const char*> types) {
    for (const char* type : types) progress().add_chest(type);
    return enter<RewardsScreen>("rewards");
  }
  std::string count() const { return named<eng::Label>("ChestCount")->get_text(); }
};

TEST_F(RewardsScreenTest, the_opening_follows_its_timeline_and_the_chest_goes_with_its_grant_at_the_lid) {
  RewardsScreen& s = open_with({"rare", "common"});
  EXPECT_EQ(count(), "CHESTS: 2");
  const std::int64_t gold = progress().gold();
  tap("OpenButton_0");
  ASSERT_TRUE(s.is_opening());
  ChestIcon& chest = *s.opening_chest();
  EXPECT_EQ(chest.type_id, "rare");
  EXPECT_FLOAT_EQ(chest.shake_mag, 4.5f);

  frames(0.6);  // shaking over, the halo rising, the lid still shut
  EXPECT_FLOAT_EQ(chest.shake_mag, 0.0f);
  EXPECT_GT(chest.glow, 0.0f);
  EXPECT_LT(chest.glow, 1.0f);
  EXPECT_EQ(progress().chests().size(), 2u);
  EXPECT_EQ(progress().gold(), gold);

  frames(0.25);  // past 0.82 s: opened and granted
  EXPECT_EQ(progress().chests().size(), 1u);
  EXPECT_GT(progress().gold(), gold);
  EXPECT_EQ(count(), "CHESTS: 1");
  EXPECT_EQ(s.shown_rows(), 0);
  EXPECT_NE(named("ChestCard_1"), nullptr);  // the grid is kept until Collect

  // A rare chest gives gold, gems and experience: three rows, the collect button after the third.
  frames(RewardsScreen::collect_time(3) - 0.85 - 0.03);
  EXPECT_EQ(s.shown_rows(), 3);
  EXPECT_EQ(s.collect_button(), nullptr);
  frames(0.05);
  ASSERT_NE(s.collect_button(), nullptr);
  EXPECT_EQ(s.collect_button()->get_name(), "CollectButton");
  EXPECT_EQ(s.collect_button()->get_text(), "COLLECT");
  EXPECT_NEAR(RewardsScreen::collect_time(3), 1.34, 1e-9);
  EXPECT_NEAR(RewardsScreen::collect_time(4), 1.44, 1e-9);
  EXPECT_NEAR(RewardsScreen::collect_time(0), 1.04, 1e-9);

  // Further open taps change nothing while the view is up.
  EXPECT_FALSE(s.open(0));
  tap("CollectButton");
  frames(0.05);
  EXPECT_FALSE(s.is_opening());
  EXPECT_FALSE(s.modal_layer()->takes_taps());
  EXPECT_NE(named("ChestCard_0"), nullptr);
  EXPECT_EQ(named("ChestCard_1"), nullptr);
}

TEST_F(RewardsScreenTest, the_back_key_is_swallowed_until_collect_exists_and_then_closes_like_it) {
  RewardsScreen& s = open_with({"common"});
  tap("OpenButton_0");
  frames(0.9);
  back();  // 0.25 s more: still before the collect button
  EXPECT_TRUE(s.is_opening());
  EXPECT_EQ(game->scenes().current_scene_key(), "rewards");
  frames(0.4);
  ASSERT_NE(s.collect_button(), nullptr);
  back();
  EXPECT_FALSE(s.is_opening());
  EXPECT_EQ(game->scenes().current_scene_key(), "rewards");
  EXPECT_EQ(count(), "CHESTS: 0");
  EXPECT_NE(named("EmptyShopButton"), nullptr);
  EXPECT_EQ(button_text("EmptyShopButton"), "🛒 SHOP");
  tap("EmptyShopButton");
  settle();
  EXPECT_EQ(game->scenes().current_scene_key(), "shop");
}

TEST_F(RewardsScreenTest, a_scene_change_before_the_lid_keeps_the_chest_and_one_after_it_pays_once) {
  const struct {
    double leave_at;  // seconds after the tap; the screen goes with the curtain closed, 0.14 s later
    bool opened;
  } cases[] = {{0.3, false}, {0.6, false}, {0.9, true}, {1.2, true}};
  enter<RewardsScreen>("rewards");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.leave_at);
    game->save().data["chests"] = nlohmann::json::array();
    game->save().data["gold"] = 0;
    progress().add_chest("epic");
    progress().add_chest("common");
    game->scenes().goto_scene("rewards");
    settle();
    tap("OpenButton_0");
    frames(c.leave_at);
    game->scenes().goto_scene("menu");
    settle();
    frames(1.5);
    EXPECT_EQ(game->scenes().current_scene_key(), "menu");
    const std::vector<ChestEntry> left = progress().chests();
    ASSERT_EQ(left.size(), c.opened ? 1u : 2u);
    EXPECT_EQ(left.back().type, "common");
    // An epic chest pays 240 to 420 gold, once; a chest kept pays nothing.
    if (c.opened) {
      EXPECT_GE(progress().gold(), 240);
      EXPECT_LE(progress().gold(), 420);
    } else {
      EXPECT_EQ(progress().gold(), 0);
    }
    // The save file holds what the record holds.
    std::ifstream in(folder.path() / "vornix_save.json");
    const nlohmann::json saved = nlohmann::json::parse(in, nullptr, false);
    EXPECT_EQ(saved["chests"].size(), left.size());
    EXPECT_EQ(saved["gold"], progress().gold());
  }
}

TEST_F(RewardsScreenTest, a_chest_arriving_during_the_opening_updates_only_the_count_until_collect) {
  RewardsScreen& s = open_with({"common"});
  tap("OpenButton_0");
  frames(0.2);
  progress().add_chest("rare");
  EXPECT_EQ(count(), "CHESTS: 2");
  EXPECT_EQ(named("ChestCard_1"), nullptr);
  frames(1.4);
  s.collect();
  frames(0.05);
  EXPECT_EQ(count(), "CHESTS: 1");
  EXPECT_NE(named("ChestCard_0"), nullptr);
}

TEST_F(RewardsScreenTest, reward_rows_show_only_what_the_roll_holds_and_a_hero_in_capitals) {
  RewardsScreen& s = enter<RewardsScreen>("rewards");
  const struct {
    ChestRoll roll;
    std::vector<std::string> values;
  } cases[] = {
      {{"rare", 115, 3, 12, 0.0, ""}, {"+115", "+3", "+12"}},
      {{"common", 40, 0, 6, 0.0, ""}, {"+40", "+6"}},
      {{"legendary", 500, 30, 60, 0.12, "Luna"}, {"+500", "+30", "+60", "LUNA"}},
      {{"common", 0, 0, 0, 0.0, ""}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.roll.type + " " + std::to_string(c.roll.gold));
    const auto rows = s.reward_rows(c.roll);
    ASSERT_EQ(rows.size(), c.values.size());
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].value, c.values[i]);
  }
  EXPECT_EQ(s.reward_rows({"rare", 1, 1, 1, 0.0, "x"}).back().name, "🦸 " + game->i18n().t("new_hero"));
  // The empty state, and an index that names no chest.
  EXPECT_NE(named("EmptyChest"), nullptr);
  EXPECT_FALSE(s.open(0));
}

}  // namespace
}  // namespace vx
