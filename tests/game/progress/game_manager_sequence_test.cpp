// Two days of play on a fresh save, scripted from the first daily claim to a tournament round, checked
// against the record that the save file holds afterwards.
#include "game/progress/game_manager.h"

#include <gtest/gtest.h>

#include "tests/game/progress/economy_fixture.h"

namespace vxtest {
namespace {

using nlohmann::json;

class GameManagerSequenceTest : public EconomyFixture {};

TEST_F(GameManagerSequenceTest, two_days_of_battles_and_purchases_end_in_the_expected_record) {
  game.start();

  // Day one.
  ASSERT_TRUE(game.claim_daily());                     // +70 gold, +1 hammer
  game.start_arena_battle();
  EXPECT_EQ(game.apply_battle_result(true).gold, 136);  // easy, first win of the run, no chest
  draws.push_real(0.1);
  draws.push_real(0.5);
  EXPECT_EQ(game.apply_battle_result(true).chest, "common");  // 150 gold
  game.start_campaign_battle(1);
  const vx::BattleResult stage = game.apply_battle_result(true, 3, 0);  // 75 gold, 12 xp, first clear
  EXPECT_EQ(stage.gold, 75);
  EXPECT_TRUE(game.try_purchase("booster_hammer_3").success);  // -300 gold, +3 hammers
  EXPECT_TRUE(game.try_purchase("gems_ad_free").success);      // +8 gems, free without videos
  draws.push(0);
  draws.push(0);
  EXPECT_EQ(game.open_chest(0)->gold, 45);  // and 6 xp
  game.start_arena_battle();
  EXPECT_EQ(game.apply_battle_result(false).gold, 30);
  game.record_quest_stat("gems_matched", 30);
  EXPECT_EQ(game.claim_quest("q_arena"), (vx::QuestClaim{8, 0, "rocket"}));
  EXPECT_TRUE(game.consume_booster_or_buy("storm", 260));
  EXPECT_FALSE(game.claim_daily());

  // Day two.
  clock.advance(DAY);
  ASSERT_EQ(game.claim_daily()->value, 110);  // and a rocket
  ASSERT_TRUE(game.start_tournament().success);
  const vx::BattleResult round = game.apply_battle_result(true, 3, 0, 0.5);
  EXPECT_EQ(round.next_hp_pct, 85);
  game.abandon_tournament();
  EXPECT_TRUE(draws.script_used_up());

  const json record = reloaded();
  EXPECT_EQ(record["gold"], 250 + 70 + 136 + 150 + 75 - 300 + 45 + 30 + 8 + 110 + 55);
  EXPECT_EQ(record["gems"], 25 + 8);
  EXPECT_EQ(record["trophies"], 25 + 25 - 15 + 12);
  EXPECT_EQ(record["player_level"], 2);  // 10 + 10 + 12 + 6 + 4 + 10 = 52 xp
  EXPECT_EQ(record["player_xp"], 2);
  EXPECT_EQ(record["hero_levels"], (json{{"ray", 2}}));  // 46 hero xp, 30 of them to level 2
  EXPECT_EQ(record["hero_xp"], (json{{"ray", 16}}));
  EXPECT_EQ(record["boosters"],
            (json{{"hammer", 6}, {"shuffle", 2}, {"extra", 1}, {"rocket", 3}, {"bomb", 1}, {"storm", 0}}));
  EXPECT_EQ(record["chests"], json::array());
  EXPECT_EQ(record["campaign_max_stage"], 2);
  EXPECT_EQ(record["stage_stars"], (json{{"1", 3}}));
  EXPECT_EQ(record["daily_day"], 2);
  EXPECT_EQ(record["daily_last_claim_day"], 19676);
  EXPECT_EQ(record["arena_win_streak"], 0);
  EXPECT_EQ(record["tournament_active"], false);
  EXPECT_EQ(record["tournament_round"], 0);
  EXPECT_EQ(record["tournament_last_free_day"], 19676);
  EXPECT_EQ(record["quests_progress"], (json{{"gems_matched", 30}, {"specials_used", 0}, {"campaign_wins", 1},
                                             {"abilities_used", 0}, {"arena_wins", 3}}));
  EXPECT_EQ(record["quests_claimed"], (json{{"q_arena", 1}}));
  EXPECT_EQ(record["shop_free_gems_last_ts"], 1'700'000'000);
  EXPECT_EQ(record["unlocked_heroes"], json::array({"ray"}));
  EXPECT_EQ(record["selected_hero"], "ray");
  EXPECT_EQ(record, save.data);  // nothing of the record lives only in memory
}

}  // namespace
}  // namespace vxtest
