// The battle's settings for balance runs of the computer against itself: both sides of equal
// strength, and a chosen hero for the computer's foe.
#include "game/battle/battle.h"

#include "game/progress/hero_database.h"
#include "tests/game/battle/battle_fixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace vxtest {
namespace {

class BalanceRunTest : public BattleFixture {
 protected:
  vx::Battle& start_with(eng::Clock& with_clock, bool equal, std::optional<std::string> foe_hero = {},
                         std::uint64_t seed = 42) {
    vx::BattleSetup setup{with_clock, *progress};
    setup.services = &services;
    setup.seed = seed;
    setup.equal_strength = equal;
    setup.foe_hero = std::move(foe_hero);
    battle = std::make_unique<vx::Battle>(setup);
    battle->start_up();
    battle->begin_match();
    return *battle;
  }
  // A hard arena in the shadow forest (tier 3, a portal on the board) with the player's hero.
  void hard_shadow_forest(const std::string& hero, int level) {
    preset("arena_difficulty", 2);
    preset("campaign_max_stage", 1000);  // every chapter: every arena and difficulty open
    preset("trophies", 100000);
    preset("unlocked_heroes", nlohmann::json::array({hero}));
    preset("hero_levels", nlohmann::json::object({{hero, level}}));
    progress->set_current_hero_id(hero);
    progress->set_current_arena_id("shadow_forest");
    progress->start_arena_battle();
  }
};

TEST_F(BalanceRunTest, equal_strength_mirrors_the_player_without_passives_at_tier_zero) {
  struct Case {
    std::string hero;
    int level;
  };
  // A shield, a start energy and thorns: none of them may act.
  const Case cases[] = {{"freya", 1}, {"luna", 4}, {"samurai", 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hero);
    hard_shadow_forest(c.hero, c.level);
    vx::Battle& plain = start_with(instant, false);
    EXPECT_EQ(plain.arena_tier(), 3) << "the preset itself is a hard tier 3 arena";
    EXPECT_FALSE(plain._board->board().portal_pairs().empty());

    vx::Battle& b = start_with(instant, true);
    const int hp = vx::HeroDatabase::get_by_id(c.hero).effective_max_hp(c.level);
    EXPECT_EQ(b.enemy_hero_id(), c.hero);
    EXPECT_EQ(b.enemy_level, c.level);
    EXPECT_EQ(b.hero_level(), c.level);
    EXPECT_EQ(b.player_max_hp, hp);
    EXPECT_EQ(b.enemy_max_hp, hp);
    EXPECT_EQ(b.enemy_hp, hp);
    EXPECT_EQ(b.damage_mult(), 1.0);
    EXPECT_EQ(b.enemy_damage_mult(), 1.0);
    EXPECT_TRUE(b.pvp_passive_id().empty());
    EXPECT_EQ(b.player_shield, 0);
    EXPECT_EQ(b.player_energy, 0);
    EXPECT_EQ(b.arena_tier(), 0);
    EXPECT_TRUE(b._board->board().portal_pairs().empty());
    EXPECT_EQ(b.battle_diff(), vx::Difficulty::HARD) << "the foe's skill stays the arena's";
  }
}

// The foe's first act at full energy is its ultimate; at equal strength it hits as hard at every
// difficulty: 145 at level 1 and tier 0 for ray, who deals the ultimate as it is.
TEST_F(BalanceRunTest, equal_strength_takes_no_difficulty_factor_on_the_ultimate) {
  for (const int difficulty : {0, 1, 2}) {
    SCOPED_TRACE(difficulty);
    hard_shadow_forest("ray", 1);
    preset("arena_difficulty", difficulty);
    eng::ManualClock clock;
    vx::Battle& b = start_with(clock, true);
    ASSERT_TRUE(clock.run_until_idle());
    ASSERT_EQ(b.state, vx::Battle::State::PLAYER_TURN);
    b.enemy_energy = vx::Balance::MAX_ENERGY;
    std::vector<int> player_hits;
    int last = b.player_hp;
    b.hp_changed.connect([&](const std::string& who, int hp, int) {
      if (who == "player" && hp < last) player_hits.push_back(last - hp);
      if (who == "player") last = hp;
    });
    swipe_any(b);
    ASSERT_TRUE(clock.run_until_idle());
    ASSERT_FALSE(player_hits.empty());
    EXPECT_EQ(player_hits.front(), 145);
  }
}

TEST_F(BalanceRunTest, a_chosen_foe_hero_replaces_the_pick_and_leaves_the_draws_alone) {
  progress->start_arena_battle();
  // Each start replaces the fixture's battle, so the first one's figures are copied out.
  vx::Battle& picked = start_with(instant, false, {}, 9);
  const std::string random_pick = picked.enemy_hero_id();
  const vx::Board board = picked._board->board();
  const int level = picked.enemy_level;
  const int max_hp = picked.enemy_max_hp;
  ASSERT_NE(random_pick, "luna");

  vx::Battle& luna = start_with(instant, false, "luna", 9);
  EXPECT_EQ(luna.enemy_hero_id(), "luna") << "even a hero the computer never picks by itself";
  EXPECT_EQ(luna.enemy_level, level);
  EXPECT_EQ(luna.enemy_max_hp, max_hp);
  EXPECT_EQ(luna._board->board(), board);
}

}  // namespace
}  // namespace vxtest
