// The duel controller on a real board: the foe of each mode, the turn flow with the computer's reply,
// the order of the win check, refused swaps, fever, and the end's hand-off to the progress rules.
#include "game/battle/battle.h"

#include "tests/game/battle/battle_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vxtest {
namespace {

using State = vx::Battle::State;

class BattleTest : public BattleFixture {};

TEST_F(BattleTest, FoeLevelHitPointsAndFactorByMode) {
  struct Case {
    std::string name;
    int difficulty;
    std::int64_t max_stage;
    std::int64_t trophies;
    std::string arena;
    std::int64_t streak;
    int level, max_hp, tier;
    double factor;
  };
  const Case cases[] = {
      {"normal, first arena", 1, 30, 0, "crystal_valley", 0, 3, 1271, 0, 1.14},
      {"easy", 0, 1, 0, "crystal_valley", 0, 1, 731, 0, 0.82},
      // NORMAL needs a finished chapter: without one the choice falls back to EASY.
      {"normal locked", 1, 1, 0, "crystal_valley", 0, 1, 731, 0, 0.82},
      {"hard with a streak of 6", 2, 41, 0, "crystal_valley", 6, 8, 2598, 0, 1.71},
      {"normal in the fire lands", 1, 30, 100, "fire_lands", 0, 5, 1512, 1, 1.26},
      // The fire lands stay shut without their trophies: the first arena is played.
      {"fire lands locked", 1, 30, 99, "fire_lands", 0, 3, 1271, 0, 1.14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    preset("arena_difficulty", c.difficulty);
    preset("campaign_max_stage", c.max_stage);
    preset("trophies", c.trophies);
    preset("arena_win_streak", c.streak);
    progress->set_current_arena_id(c.arena);
    progress->start_arena_battle();
    vx::Battle& b = start();
    EXPECT_EQ(b.enemy_level, c.level);
    EXPECT_EQ(b.enemy_max_hp, c.max_hp);
    EXPECT_EQ(b.enemy_hp, c.max_hp);
    EXPECT_EQ(b.arena_tier(), c.tier);
    EXPECT_NEAR(b.enemy_damage_mult(), c.factor, 1e-9);
    EXPECT_NE(b.enemy_hero_id(), "luna");
    EXPECT_EQ(b.state, State::PLAYER_TURN);
  }
}

TEST_F(BattleTest, TournamentRoundsCarryHitPoints) {
  struct Case {
    int round;
    double ratio;
    int level, enemy_hp, player_hp, tier;
  };
  const Case cases[] = {{1, 1.0, 2, 880, 1000, 0}, {2, 0.35, 5, 1350, 350, 1}, {3, 0.25, 9, 1950, 250, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.round);
    preset("tournament_active", true);
    preset("tournament_round", c.round);
    preset("tournament_hp_ratio", c.ratio);
    progress->continue_tournament_battle();
    vx::Battle& b = start();
    EXPECT_TRUE(b.is_tournament);
    EXPECT_EQ(b.tournament_round_num, c.round);
    EXPECT_EQ(b.enemy_level, c.level);
    EXPECT_EQ(b.enemy_max_hp, c.enemy_hp);
    EXPECT_EQ(b.player_max_hp, 1000);
    EXPECT_EQ(b.player_hp, c.player_hp);
    EXPECT_EQ(b.arena_tier(), c.tier);
  }
}

TEST_F(BattleTest, StartPassivesOfThePlayerOffline) {
  struct Case {
    std::string hero;
    int shield, energy;
  };
  const Case cases[] = {{"freya", 220, 0}, {"dragon", 260, 0}, {"luna", 0, 30}, {"ray", 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hero);
    preset("unlocked_heroes", nlohmann::json::array({c.hero}));
    progress->set_current_hero_id(c.hero);
    progress->start_arena_battle();
    vx::Battle& b = start();
    EXPECT_EQ(b.hero_data().id, c.hero);
    EXPECT_EQ(b.player_shield, c.shield);
    EXPECT_EQ(b.player_energy, c.energy);
    EXPECT_EQ(b.enemy_shield, 0);  // the computer's foe has no passive
  }
}

TEST_F(BattleTest, ASwapIsAnsweredByTheFoeAndTheTurnComesBack) {
  progress->start_arena_battle();
  vx::Battle& b = start();
  ASSERT_EQ(b.state, State::PLAYER_TURN);
  EXPECT_TRUE(b._board->accept_input);
  swipe_any(b);
  // The instant clock ran the player's chain, the foe's wait, its swap and chain.
  EXPECT_EQ(b.state, State::PLAYER_TURN);
  EXPECT_TRUE(b.player_was_acting());
  EXPECT_LT(b.enemy_hp, b.enemy_max_hp);
  EXPECT_LT(b.player_hp, b.player_max_hp);
  EXPECT_GT(b.player_energy, 0);
  EXPECT_GT(b.enemy_energy, 0);
  EXPECT_FALSE(b.is_over());
}

TEST_F(BattleTest, ARefusedSwapGivesTheTurnBackToThePlayer) {
  progress->start_arena_battle();
  vx::Battle& b = start();
  const auto refused = refused_swap(*b._board);
  ASSERT_TRUE(refused.has_value());
  const int hp = b.player_hp;
  b._board->player_swiped.emit((*refused)[0], (*refused)[1], vx::Cell{(*refused)[2], (*refused)[3]});
  EXPECT_EQ(b.state, State::PLAYER_TURN);
  EXPECT_TRUE(b._board->accept_input);
  EXPECT_EQ(b.player_hp, hp);  // the foe did not move
  EXPECT_NE(std::find(services.lines.begin(), services.lines.end(), "sfx click"), services.lines.end());
}

TEST_F(BattleTest, TheFoeIsTestedFirstWhenBothFall) {
  progress->start_arena_battle();
  vx::Battle& b = start();
  b.enemy_hp = 1;
  b.player_hp = 0;
  swipe_any(b);
  ASSERT_TRUE(b.is_over());
  ASSERT_TRUE(b.result().has_value());
  EXPECT_TRUE(b.result()->won);
  EXPECT_EQ(b.result()->mode, "arena");
  EXPECT_EQ(b.player_figure() ? true : false, true);
  EXPECT_EQ(static_cast<vx::PlainHeroFigure&>(b.player_figure()->node()).pose(), vx::FigurePose::VICTORY);
  EXPECT_EQ(static_cast<vx::PlainHeroFigure&>(b.enemy_figure()->node()).pose(), vx::FigurePose::DEFEAT);
  EXPECT_EQ(progress->arena_win_streak(), 1);
  // Game over is final: a second end and later chains change nothing.
  const std::int64_t gold = progress->gold();
  b.receive_match_ended({{"won", false}});
  EXPECT_TRUE(b.result()->won);
  EXPECT_EQ(progress->gold(), gold);
}

TEST_F(BattleTest, FeverChargeDecayAndLength) {
  progress->start_arena_battle();
  vx::Battle& b = start();
  std::vector<std::pair<bool, double>> fever;
  b.fever_changed.connect([&](bool active, double ratio) { fever.emplace_back(active, ratio); });
  swipe_any(b);
  // Every group of the player's chain charged the bar; the foe's chain did not.
  ASSERT_FALSE(fever.empty());
  const double charged = b.fever_charge;
  EXPECT_GE(charged, 22.0);
  b.update(1.0);
  EXPECT_NEAR(b.fever_charge, charged - 3.5, 1e-9);
  EXPECT_NEAR(fever.back().second, (charged - 3.5) / 100.0, 1e-9);

  // A full bar starts 8 s of fever on the board, then decays no more until it ends.
  b.fever_charge = 99.0;
  swipe_any(b);
  EXPECT_DOUBLE_EQ(b.fever_charge, 0.0);
  EXPECT_DOUBLE_EQ(b.fever_time_left, 8.0);
  EXPECT_TRUE(b._board->fever_active);
  b.update(7.5);
  EXPECT_TRUE(b._board->fever_active);
  EXPECT_NEAR(fever.back().second, 0.5 / 8.0, 1e-9);
  b.update(0.6);
  EXPECT_FALSE(b._board->fever_active);
  EXPECT_EQ(fever.back(), std::make_pair(false, 0.0));
}

TEST_F(BattleTest, TheEndHandsTheResultOverAndStopsTheGameplay) {
  progress->start_arena_battle();
  vx::Battle& b = start();
  const std::int64_t trophies = progress->trophies();
  b.enemy_hp = 1;
  swipe_any(b);
  ASSERT_TRUE(b.is_over());
  EXPECT_EQ(progress->trophies(), trophies + vx::Balance::WIN_TROPHIES);
  EXPECT_TRUE(b._board->input_locked);
  EXPECT_FALSE(b._board->accept_input);
  EXPECT_NE(std::find(services.lines.begin(), services.lines.end(), "gameplay stop"), services.lines.end());
  EXPECT_NE(std::find(services.lines.begin(), services.lines.end(), "music victory"), services.lines.end());
}

TEST_F(BattleTest, AnUltimateIsFollowedByAnOrdinaryMoveInTheSameTurn) {
  progress->start_arena_battle();
  battle = std::make_unique<vx::Battle>(vx::BattleSetup{instant, *progress, nullptr, &services, nullptr, nullptr,
                                                        nullptr, &link, 42, {720.0f, 1280.0f}, "ray"});
  vx::Battle& b = *battle;
  b.start_up();
  b.begin_match();
  ASSERT_EQ(b.enemy_hero_id(), "ray");
  std::vector<int> foe_energy;
  b.enemy_energy_changed.connect([&](int energy, int) { foe_energy.push_back(energy); });
  std::vector<std::string> popups;
  b.combo_popup.connect([&](const std::string& text, vx::BattleColor) { popups.push_back(text); });
  b.enemy_energy = 100;
  std::vector<int> player_hps;
  b.hp_changed.connect([&](const std::string& who, int hp, int) {
    if (who == "player") player_hps.push_back(hp);
  });
  swipe_any(b);
  // The bar empties, the surge gives 20 back, then the foe's own chain adds its energy.
  ASSERT_GE(foe_energy.size(), 3u);
  EXPECT_EQ(foe_energy[0], 0);
  EXPECT_EQ(foe_energy[1], 20);
  EXPECT_GT(foe_energy[2], 20);
  EXPECT_NE(std::find(popups.begin(), popups.end(), "enemy_ult_surge"), popups.end());
  // A fresh save plays EASY: the level 1 foe's surge hits for its whole ultimate, 145 × 0.85.
  ASSERT_EQ(b.battle_diff(), vx::Difficulty::EASY);
  ASSERT_FALSE(player_hps.empty());
  EXPECT_EQ(player_hps.front(), b.player_max_hp - 123);
  EXPECT_EQ(b.state, State::PLAYER_TURN);
}

TEST_F(BattleTest, ArenaTierModifiers) {
  struct Case {
    std::string arena;
    std::int64_t trophies, max_stage;
    int tier;
    bool portal;
  };
  const Case cases[] = {{"frozen_kingdom", 250, 41, 2, false}, {"shadow_forest", 500, 61, 3, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arena);
    preset("trophies", c.trophies);
    preset("campaign_max_stage", c.max_stage);
    progress->set_current_arena_id(c.arena);
    progress->start_arena_battle();
    vx::Battle& b = start();
    ASSERT_EQ(b.arena_tier(), c.tier);
    const auto pairs = b._board->board().portal_pairs();
    EXPECT_EQ(!pairs.empty(), c.portal);
    if (c.portal) {
      EXPECT_EQ(pairs.front(), (vx::PortalPair{1, 6}));
    }
    if (c.tier != 2) continue;
    // Every fourth hand-back from the foe freezes two pieces, and the count starts again.
    std::vector<std::string> popups;
    b.combo_popup.connect([&](const std::string& text, vx::BattleColor) { popups.push_back(text); });
    for (int turn = 1; turn <= 4 && !b.is_over(); ++turn) {
      swipe_any(b);
      EXPECT_EQ(b.arena_frost_count(), turn % 4);
    }
    EXPECT_EQ(std::count(popups.begin(), popups.end(), "arena_mod_3_tick"), 1);
  }
}

}  // namespace
}  // namespace vxtest
