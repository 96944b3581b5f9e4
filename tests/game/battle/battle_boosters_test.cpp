// Boosters and the hero ability inside a battle: prices and the no-gold refusal, arming, disarming and
// switching, the one-per-turn limit and the kept turn, the campaign boosters refused elsewhere, and the
// ability's kept turn.
#include "game/battle/battle.h"

#include "tests/game/battle/battle_fixture.h"

#include <gtest/gtest.h>

namespace vxtest {
namespace {

using State = vx::Battle::State;

class BattleBoosters : public BattleFixture {
 protected:
  vx::Battle& arena(std::int64_t gold, nlohmann::json stock = nlohmann::json::object()) {
    preset("gold", gold);
    preset("boosters", std::move(stock));
    progress->start_arena_battle();
    vx::Battle& b = start();
    b.combo_popup.connect([this](const std::string& text, vx::BattleColor) { popups.push_back(text); });
    return b;
  }
  std::vector<std::string> popups;
};

TEST_F(BattleBoosters, EachPriceIsPaidWhenTheStockIsEmpty) {
  struct Case {
    std::string kind;
    std::int64_t price;
  };
  const Case cases[] = {{"hammer", 120}, {"rocket", 180}, {"bomb", 220}, {"storm", 260}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    popups.clear();
    // One gold short: refused with the popup, nothing armed.
    vx::Battle& short_of_gold = arena(c.price - 1);
    EXPECT_FALSE(short_of_gold.activate_booster(c.kind));
    EXPECT_EQ(popups.back(), "booster_no_gold");
    EXPECT_FALSE(short_of_gold._board->hammer_mode);

    vx::Battle& b = arena(c.price);
    const std::int64_t used = progress->quest_stat("boosters_used");
    ASSERT_TRUE(b.activate_booster(c.kind));
    if (c.kind != "storm") {
      // Armed, paid only when the target is picked.
      EXPECT_EQ(b.pending_booster(), c.kind);
      EXPECT_TRUE(b._board->hammer_mode);
      EXPECT_EQ(progress->gold(), c.price);
      b._board->hammer_mode = false;
      b._board->hammer_smashed.emit(3, 3);
    }
    EXPECT_EQ(progress->gold(), 0);
    EXPECT_EQ(progress->quest_stat("boosters_used"), used + 1);
    // The booster keeps the turn, and the count refuses a second one until the next turn.
    EXPECT_EQ(b.state, State::PLAYER_TURN);
    EXPECT_EQ(b.boosters_this_turn(), 1);
    EXPECT_TRUE(b.booster_limit_reached());
    EXPECT_FALSE(b.activate_booster("hammer"));
    EXPECT_EQ(popups.back(), "booster_one_per_turn");
    save.data["boosters"] = nlohmann::json::object();
  }
}

TEST_F(BattleBoosters, PressingAgainDisarmsAndAnotherKindSwitches) {
  vx::Battle& b = arena(1000, {{"hammer", 1}, {"rocket", 1}});
  ASSERT_TRUE(b.activate_booster("hammer"));
  EXPECT_FALSE(b.activate_booster("hammer"));  // the second press disarms
  EXPECT_TRUE(b.pending_booster().empty());
  EXPECT_FALSE(b._board->hammer_mode);
  ASSERT_TRUE(b.activate_booster("hammer"));
  ASSERT_TRUE(b.activate_booster("rocket"));  // switches to the rocket
  EXPECT_EQ(b.pending_booster(), "rocket");
  EXPECT_TRUE(b._board->hammer_mode);
  b._board->hammer_mode = false;
  b._board->hammer_smashed.emit(2, 2);
  EXPECT_EQ(progress->booster_count("rocket"), 0);  // taken from stock, not paid
  EXPECT_EQ(progress->booster_count("hammer"), 1);
  EXPECT_EQ(progress->gold(), 1000);
  // The turn comes back after the foe's move, and with it the booster count.
  swipe_any(b);
  EXPECT_EQ(b.state, State::PLAYER_TURN);
  EXPECT_EQ(b.boosters_this_turn(), 0);
}

TEST_F(BattleBoosters, CampaignBoostersAreRefusedOutsideTheCampaign) {
  vx::Battle& b = arena(1000, {{"shuffle", 3}, {"extra", 3}});
  EXPECT_FALSE(b.activate_booster_shuffle());
  EXPECT_FALSE(b.activate_booster_extra());
  EXPECT_FALSE(b.activate_booster("shuffle"));
  EXPECT_FALSE(b.activate_booster("extra"));
  EXPECT_EQ(progress->booster_count("shuffle"), 3);
  EXPECT_EQ(progress->booster_count("extra"), 3);
  EXPECT_EQ(progress->gold(), 1000);
  EXPECT_EQ(b.state, State::PLAYER_TURN);
}

TEST_F(BattleBoosters, InTheCampaignOnlyTheHammerOfTheBattleBoostersAndNoMoveIsUsed) {
  preset("gold", 1000);
  preset("boosters", {{"extra", 1}});
  struct Case {
    std::int64_t stage;
    std::string kind;
    std::int64_t moves_gain;
    double seconds_gain;
  };
  // Stage 1 is played with moves, stage 3 against the clock.
  const Case cases[] = {{1, "puzzle", 5, 0.0}, {3, "timed", 0, 12.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    progress->start_campaign_battle(c.stage);
    vx::Battle& b = start();
    ASSERT_EQ(b.campaign_kind, c.kind);
    EXPECT_FALSE(b.activate_booster("rocket"));
    EXPECT_FALSE(b.activate_booster("storm"));
    const std::int64_t moves = b.moves_left;
    const double seconds = b.time_left;
    ASSERT_TRUE(b.activate_booster_extra());
    EXPECT_EQ(b.moves_left, moves + c.moves_gain);
    EXPECT_DOUBLE_EQ(b.time_left, seconds + c.seconds_gain);
    // A hammer's chain uses no move, and the campaign has no per-turn limit.
    ASSERT_TRUE(b.activate_booster("hammer"));
    b._board->hammer_mode = false;
    b._board->hammer_smashed.emit(4, 4);
    EXPECT_EQ(b.moves_left, moves + c.moves_gain);
    EXPECT_FALSE(b.booster_limit_reached());
    EXPECT_TRUE(b.activate_booster("hammer"));
  }
}

TEST_F(BattleBoosters, TheAbilityKeepsTheTurnAndEmptiesTheBar) {
  progress->start_arena_battle();
  vx::Battle& b = start();
  int used = 0;
  b.ability_used.connect([&] { ++used; });
  b.use_ability();  // an empty bar: nothing
  EXPECT_EQ(used, 0);
  b.player_energy = 100;
  const int foe_hp = b.enemy_hp;
  b.use_ability();
  EXPECT_EQ(used, 1);
  EXPECT_EQ(b.player_energy, 0);
  EXPECT_LT(b.enemy_hp, foe_hp);
  EXPECT_EQ(b.state, State::PLAYER_TURN);  // the player moves again
  EXPECT_EQ(b.enemy_energy, 0);            // the foe did not move
  EXPECT_EQ(progress->quest_stat("abilities_used"), 1);
  EXPECT_FLOAT_EQ(b.scale, 1.0f);          // the zoom went back
}

}  // namespace
}  // namespace vxtest
