// A campaign stage inside a battle: moves used by swipes only, gem goals and score (doubled in fever),
// the end bonus and stars, the timed clock, and the boss's intents, actions, shield and enrage.
#include "game/battle/battle.h"

#include "tests/game/battle/battle_fixture.h"

#include <gtest/gtest.h>

namespace vxtest {
namespace {

using State = vx::Battle::State;

class BattleCampaign : public BattleFixture {
 protected:
  vx::Battle& stage(std::int64_t number) {
    progress->start_campaign_battle(number);
    return start();
  }
};

TEST_F(BattleCampaign, OnlySwipesUseMoves) {
  vx::Battle& b = stage(1);
  ASSERT_EQ(b.campaign_kind, "puzzle");
  EXPECT_EQ(b.enemy_figure(), nullptr);  // a plain stage has no foe on stage
  const std::int64_t moves = b.moves_left;
  const auto refused = refused_swap(*b._board);
  ASSERT_TRUE(refused.has_value());
  b._board->player_swiped.emit((*refused)[0], (*refused)[1], vx::Cell{(*refused)[2], (*refused)[3]});
  EXPECT_EQ(b.moves_left, moves);
  swipe_any(b);
  EXPECT_EQ(b.moves_left, moves - 1);
  EXPECT_GT(b.score, 0);
  EXPECT_EQ(b.state, State::PLAYER_TURN);  // no enemy turn in the campaign
}

TEST_F(BattleCampaign, FeverDoublesTheScoreOfTheDoubledGems) {
  vx::Battle& b = stage(1);
  ASSERT_FALSE(b.gem_goals_remaining.empty());
  const vx::GemGoal goal = b.gem_goals_remaining.front();
  vx::GemCounts counts;
  counts.counts[static_cast<std::size_t>(goal.color)] = 1;
  b._board->gems_collected.emit(counts);
  EXPECT_EQ(b.score, 15);
  EXPECT_EQ(b.gem_goals_remaining.front().count, goal.count - 1);
  // In fever the board reports one gem as two: 60 points and 2 off the goal.
  b._board->fever_active = true;
  counts.counts[static_cast<std::size_t>(goal.color)] = 2;
  b._board->gems_collected.emit(counts);
  EXPECT_EQ(b.score, 75);
  EXPECT_EQ(b.gem_goals_remaining.front().count, goal.count - 3);
}

TEST_F(BattleCampaign, AWinAddsThePointsAndGoldOfTheMovesLeftAndItsStars) {
  vx::Battle& b = stage(1);
  std::vector<std::int64_t> scores;
  b.campaign_hud_updated.connect([&] { scores.push_back(b.score); });
  for (vx::GemGoal& goal : b.gem_goals_remaining) goal.count = 0;
  b.clear_obstacles_goal = false;
  b.treasures_left = 0;
  swipe_any(b);
  ASSERT_TRUE(b.is_over());
  ASSERT_TRUE(b.result()->won);
  ASSERT_GE(scores.size(), 2u);
  EXPECT_EQ(b.moves_left, 21);
  EXPECT_EQ(scores.back() - scores[scores.size() - 2], 35 * 21);
  EXPECT_EQ(b.result()->stars, vx::CampaignRules::stars_for(b.score, b.campaign_stage_data->star_scores));
  EXPECT_EQ(progress->stage_stars(1), b.result()->stars);
}

TEST_F(BattleCampaign, MovesRunningOutLose) {
  vx::Battle& b = stage(1);
  b.moves_left = 1;
  swipe_any(b);
  ASSERT_TRUE(b.is_over());
  EXPECT_FALSE(b.result()->won);
  EXPECT_EQ(b.result()->stars, 0);
}

TEST_F(BattleCampaign, TheTimedClockEndsTheStage) {
  struct Case {
    bool goals_met;
    bool won;
    int stars;
  };
  for (const Case c : {Case{true, true, 3}, Case{false, false, 0}}) {
    SCOPED_TRACE(c.goals_met);
    vx::Battle& b = stage(3);
    ASSERT_EQ(b.campaign_kind, "timed");
    int huds = 0;
    b.campaign_hud_updated.connect([&] { ++huds; });
    if (c.goals_met)
      for (vx::GemGoal& goal : b.gem_goals_remaining) goal.count = 0;
    b.update(b.time_left - 0.5);
    EXPECT_FALSE(b.is_over());
    EXPECT_GT(huds, 0);
    b.update(1.0);
    ASSERT_TRUE(b.is_over());
    EXPECT_EQ(b.result()->won, c.won);
    EXPECT_EQ(b.result()->stars, c.stars);
  }
}

TEST_F(BattleCampaign, TheBossActsEveryThirdMoveThroughItsCycle) {
  vx::Battle& b = stage(5);
  ASSERT_TRUE(b._is_boss);
  ASSERT_NE(b.enemy_figure(), nullptr);
  EXPECT_EQ(b.enemy_hero_id(), "dragon");
  EXPECT_EQ(b.boss_next_action_info(),
            (nlohmann::json{{"moves_until", 3}, {"action", "frost"}, {"enraged", false}, {"shield", 0}}));
  b.boss_shield = 100000;  // keeps the boss from enraging while its cycle is watched
  swipe_any(b);
  EXPECT_EQ(b.boss_next_action_info()["moves_until"], 2);
  swipe_any(b);
  swipe_any(b);
  // Frost was cast; the shield comes next.
  EXPECT_EQ(b.boss_action_index, 1);
  EXPECT_EQ(b.boss_next_action_info()["action"], "shield");
  EXPECT_EQ(b.boss_next_action_info()["moves_until"], 3);
  b.boss_shield = 0;
  b.enemy_hp = b.enemy_max_hp;
  swipe_any(b);
  swipe_any(b);
  swipe_any(b);
  EXPECT_EQ(b.boss_action_index, 2);
  // The shield was raised after the sixth chain's hit, so it stands whole.
  EXPECT_EQ(b.boss_shield, vx::CampaignRules::shield_points(5, b.boss_enraged));
  EXPECT_EQ(b.boss_next_action_info()["action"], "drain");
}

TEST_F(BattleCampaign, TheShieldAbsorbsFirstAndTheBossEnragesOnce) {
  vx::Battle& b = stage(5);
  int enemy_hp_signals = 0;
  std::vector<int> enemy_hps;
  b.hp_changed.connect([&](const std::string& who, int value, int) {
    if (who != "enemy") return;
    ++enemy_hp_signals;
    enemy_hps.push_back(value);
  });
  b.boss_shield = 100000;
  const int hp = b.enemy_hp;
  swipe_any(b);
  EXPECT_EQ(b.enemy_hp, hp);  // all absorbed: the hit pose only
  EXPECT_LT(b.boss_shield, 100000);
  EXPECT_EQ(enemy_hp_signals, 0);

  // At the threshold (40 % on the first chapter) the boss enrages: interval 2, a heal of 12 %, a tint.
  b.boss_shield = 0;
  const std::int64_t threshold = vx::CampaignRules::enrage_threshold(b.enemy_max_hp, 0);
  b.enemy_hp = static_cast<int>(threshold) + 1;
  swipe_any(b);
  ASSERT_TRUE(b.boss_enraged);
  EXPECT_EQ(b.boss_attack_interval, 2);
  // The hit, then the heal on top of it.
  ASSERT_GE(enemy_hps.size(), 2u);
  const int after_hit = enemy_hps[enemy_hps.size() - 2];
  EXPECT_LE(after_hit, static_cast<int>(threshold));
  EXPECT_EQ(enemy_hps.back(), std::min<int>(b.enemy_max_hp, after_hit + static_cast<int>(vx::CampaignRules::enrage_heal(b.enemy_max_hp, 0))));
  const auto& figure = static_cast<vx::PlainHeroFigure&>(b.enemy_figure()->node());
  EXPECT_EQ(figure.tint(), (vx::BattleColor{1.18, 0.84, 0.84, 1.0}));
  EXPECT_TRUE(b.boss_next_action_info()["enraged"]);
}

}  // namespace
}  // namespace vxtest
