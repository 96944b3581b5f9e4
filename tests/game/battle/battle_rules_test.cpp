// The duel's numbers: foes by mode, difficulty, tier and streak; every enemy ultimate; the passives at
// their edges; fever gains; booster prices and the ability's level bonus; halves rounded away from zero.
#include "game/battle/battle_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace vx {
namespace {

TEST(BattleRules, RoundsHalvesAwayFromZero) {
  struct Case {
    double value;
    std::int64_t expected;
  };
  // 2.5 → 3 tells this rounding from half-to-even, which gives 2. The negative rows tell it from
  // adding a half and rounding down, which would turn -0.5 into 0 and -2.5 into -2.
  const Case cases[] = {{0.5, 1}, {1.5, 2}, {2.5, 3}, {-0.5, -1}, {-2.5, -3}, {2.4999, 2}, {1270.5, 1271}, {0.0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(round_half_away(c.value), c.expected);
  }
}

TEST(BattleRules, ArenaFoeByDifficultyTierAndStreak) {
  struct Case {
    Difficulty difficulty;
    int tier;
    std::int64_t streak;
    FoeStats expected;
  };
  using D = Difficulty;
  // A tier adds two levels: NORMAL goes from 3 to 11 at tier 4, and its hit points are (980 + 10 ×
  // 115) × 1.05 = 2236.5 → 2237. On HARD a streak of 5 adds one level to the 6 and a streak of 6
  // adds two, where it stops.
  const Case cases[] = {
      // (980 + 2 × 115) × 1.05 = 1270.5: the half rounds up.
      {D::NORMAL, 0, 0, {3, 1271, 1.14, D::NORMAL}},
      {D::EASY, 0, 0, {1, 731, 0.82, D::EASY}},
      {D::EASY, 2, 0, {5, 1058, 1.02, D::EASY}},
      {D::HARD, 0, 0, {6, 2263, 1.57, D::HARD}},
      {D::HARD, 0, 5, {7, 2430, 1.64, D::HARD}},
      {D::HARD, 0, 6, {8, 2598, 1.71, D::HARD}},  // a streak of 6 adds 2 levels...
      {D::HARD, 0, 9, {8, 2598, 1.71, D::HARD}},  // ...and of 9 still 2
      {D::NORMAL, 4, 0, {11, 2237, 1.62, D::NORMAL}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.difficulty)) + " tier " + std::to_string(c.tier) + " streak " +
                 std::to_string(c.streak));
    const FoeStats foe = BattleRules::arena_foe(static_cast<int>(c.difficulty), c.tier, c.streak);
    EXPECT_EQ(foe.level, c.expected.level);
    EXPECT_EQ(foe.max_hp, c.expected.max_hp);
    // The factor is compared with a tolerance because decimals such as 0.06 have no exact binary
    // form, and sums of them may differ in the last digits. This is also why the foe is compared
    // field by field.
    EXPECT_NEAR(foe.damage_mult, c.expected.damage_mult, 1e-9);
    EXPECT_EQ(foe.difficulty, c.expected.difficulty);
  }
  // A difficulty outside the enumeration plays as NORMAL.
  EXPECT_EQ(BattleRules::arena_foe(7, 0, 0).level, 3);
}

TEST(BattleRules, TournamentRoundsAndCarriedHitPoints) {
  struct Case {
    int round;
    FoeStats expected;
  };
  using D = Difficulty;
  // Rounds outside 1 to 3 are brought to the nearest end: 0 plays as round 1 and 9 as round 3.
  const Case cases[] = {{1, {2, 880, 0.85, D::EASY}},   {2, {5, 1350, 1.15, D::NORMAL}}, {3, {9, 1950, 1.48, D::HARD}},
                        {0, {2, 880, 0.85, D::EASY}},   {9, {9, 1950, 1.48, D::HARD}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.round);
    // Whole structs are compared here, so the damage factor has to equal the written value
    // exactly, without the tolerance that the arena test allows.
    EXPECT_EQ(BattleRules::tournament_foe(c.round), c.expected);
  }
  // The carried ratio is applied to the full hit points: 1000 × 0.35 = 350.
  EXPECT_EQ(BattleRules::tournament_start_hp(1000, 0.35), 350);
  EXPECT_EQ(BattleRules::tournament_start_hp(1000, 0.25), 250);
  EXPECT_EQ(BattleRules::tournament_start_hp(1000, 0.0), 1);  // never below 1
  EXPECT_EQ(BattleRules::tournament_start_hp(1060, 0.5), 530);
}

TEST(BattleRules, EachEnemyUltimate) {
  using D = Difficulty;
  using K = BattleRules::UltimateKind;
  // The level, tier and difficulty set the base damage; the hero decides the kind, the style and
  // the share of that base which lands as the hit. Effects that a kind does not have are expected
  // as 0.
  struct Case {
    std::string hero;
    int level, tier;
    D difficulty;
    K kind;
    std::string style;
    int hit, foe_heal, energy_loss, ice, foe_energy;
  };
  // Base 145 + (level - 1) × 28 + tier × 18, × 0.85 EASY / 1.18 HARD, × 1.15 at tier 1.
  const Case cases[] = {
      {"mira", 3, 0, D::NORMAL, K::HEAL, "heal", 171, 186, 0, 0, 0},               // 201 × 0.85 = 170.85
      {"necromancer", 1, 0, D::NORMAL, K::HEAL, "void", 123, 142, 0, 0, 0},        // 145 × 0.85 = 123.25
      {"flora", 1, 0, D::NORMAL, K::HEAL, "heal", 123, 142, 0, 0, 0},
      {"freya", 1, 0, D::EASY, K::FROST, "frost", 117, 0, 20, 1, 0},               // 123.25 → 123; × 0.95
      {"volt", 3, 0, D::NORMAL, K::FROST, "lightning", 191, 0, 20, 2, 0},          // 201 × 0.95 = 190.95
      {"dragon", 6, 0, D::HARD, K::CRIT, "fire", 403, 0, 0, 0, 0},                 // 285 × 1.18 = 336.3 → 336
      {"samurai", 3, 1, D::NORMAL, K::CRIT, "slash", 302, 0, 0, 0, 0},             // 219 × 1.15 = 251.85 → 252
      {"shadow", 1, 0, D::NORMAL, K::CRIT, "slash", 174, 0, 0, 0, 0},
      {"ray", 1, 0, D::NORMAL, K::SURGE, "fire", 145, 0, 0, 0, 20},
      {"aurora", 1, 0, D::NORMAL, K::SURGE, "stars", 145, 0, 0, 0, 20},
      {"luna", 5, 4, D::NORMAL, K::SURGE, "stars", 329, 0, 0, 0, 20},              // 145 + 112 + 72
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hero);
    // The base is rounded before the kind's own factor, and the dragon's row would show a change
    // of that order: 336.3 → 336, × 1.2 = 403.2 → 403, whereas 336.3 × 1.2 = 403.56 would give
    // 404. Luna's 329 at tier 4 shows that the 1.15 belongs to tier 1 and not to the tiers above
    // it.
    const auto u = BattleRules::ultimate(c.hero, c.level, c.tier, c.difficulty);
    EXPECT_EQ(u.kind, c.kind);
    EXPECT_EQ(u.style, c.style);
    EXPECT_EQ(u.hit, c.hit);
    EXPECT_EQ(u.foe_heal, c.foe_heal);
    EXPECT_EQ(u.player_energy_loss, c.energy_loss);
    EXPECT_EQ(u.ice, c.ice);
    EXPECT_EQ(u.foe_energy_gain, c.foe_energy);
  }
  // The factor is formed first (0.85 × 1.15), then applied to the base.
  EXPECT_EQ(BattleRules::ultimate_damage(1, 1, D::EASY), 159);  // 163 × 0.9775 = 159.33
}

TEST(BattleRules, PassivesAtTheirEdges) {
  // A dodge never lowers a hit below 1; thorns reflect at least 1.
  EXPECT_EQ(BattleRules::dodged_hit(1), 1);
  // A dodge lets 40% through: 2 gives 0.8 → 1, and 5 gives exactly 2. A hit of 1 would round to 0
  // and is raised to 1.
  EXPECT_EQ(BattleRules::dodged_hit(2), 1);
  EXPECT_EQ(BattleRules::dodged_hit(5), 2);
  EXPECT_EQ(BattleRules::dodged_hit(100), 40);
  // Thorns return a fifth of the hit; 0.2 would round to 0 and is raised to 1.
  EXPECT_EQ(BattleRules::thorns_reflect(1), 1);
  EXPECT_EQ(BattleRules::thorns_reflect(12), 2);  // 2.4
  EXPECT_EQ(BattleRules::thorns_reflect(13), 3);  // 2.6
  struct Heal {
    std::string passive;
    int damage, heal;
  };
  // The least heal of 5 needs some damage: 18% of 10 is 1.8 and becomes 5, but a chain of 0 heals
  // nothing. A passive that is no healing one, such as crit_20, gives 0.
  const Heal heals[] = {
      {"regen_turn", 0, 35},    {"regen_turn", 500, 35},  // regeneration heals after a chain of 0 damage too
      {"lifesteal_18", 0, 0},   {"lifesteal_18", 10, 5},  // at least 5
      {"lifesteal_18", 100, 18}, {"lifesteal_22", 25, 6}, // 5.5 rounds up
      {"lifesteal_22", 100, 22}, {"crit_20", 100, 0},
  };
  for (const Heal& h : heals) {
    SCOPED_TRACE(h.passive + " " + std::to_string(h.damage));
    EXPECT_EQ(BattleRules::chain_heal(h.passive, h.damage), h.heal);
  }
  EXPECT_EQ(BattleRules::start_shield("shield_220"), 220);
  EXPECT_EQ(BattleRules::start_shield("shield_260"), 260);
  // A passive of another kind gives no shield.
  EXPECT_EQ(BattleRules::start_shield("start_energy"), 0);
}

TEST(BattleRules, FeverGainBoostersAndAbilityBonus) {
  EXPECT_DOUBLE_EQ(BattleRules::fever_gain(0, false), 22.0);
  EXPECT_DOUBLE_EQ(BattleRules::fever_gain(2, true), 73.0);
  struct Price {
    std::string kind;
    int price;
  };
  const Price prices[] = {{"hammer", 120}, {"rocket", 180}, {"bomb", 220}, {"storm", 260}, {"shuffle", 100}, {"extra", 150}};
  for (const Price& p : prices) {
    SCOPED_TRACE(p.kind);
    EXPECT_EQ(BattleRules::booster_price(p.kind), p.price);
  }
  // An unknown kind has no price at all, which a caller can tell apart from a price of 0.
  EXPECT_EQ(BattleRules::booster_price("laser"), std::nullopt);
  EXPECT_TRUE(BattleRules::is_battle_booster("storm"));
  // Having a price does not make a kind a battle booster: shuffle costs 100 and is still refused
  // here.
  EXPECT_FALSE(BattleRules::is_battle_booster("shuffle"));
  // Level 1 is the starting point and earns no bonus.
  EXPECT_EQ(BattleRules::ability_level_bonus(1, 20), 0);   // level 1 ray
  EXPECT_EQ(BattleRules::ability_level_bonus(5, 25), 80);  // level 5 dragon
}

}  // namespace
}  // namespace vx
