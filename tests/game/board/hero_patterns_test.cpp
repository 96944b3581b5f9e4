// Hero-ability patterns: each ability's cells on the board, its grants and heal bonus, the random
// patterns' draws, "med_pulse"'s obstacles and "starfall"'s new specials.
#include "game/board/hero_patterns.h"

#include "tests/game/board/rule_fixture.h"

#include <gtest/gtest.h>

#include <climits>

namespace vx {
namespace {

using testing::filler_with;
using testing::mask_where;
using testing::RuleBoard;

bool diagonal(int x, int y) { return x == y || x == 7 - y; }

TEST(AbilityPattern, each_fixed_pattern_takes_its_cells_and_grants_its_bonuses) {
  struct Case {
    const char* id;
    std::function<bool(int, int)> cells;
    int cell_count;
    AbilityResult grants;  // with a bonus of 10
  };
  const std::vector<Case> cases = {
      {"med_pulse", [](int x, int y) { return (x >= 2 && x <= 5 && (y == 3 || y == 4)) || (y >= 2 && y <= 5 && (x == 3 || x == 4)); },
       12, {.heal = 270, .bonus_moves = 3, .bonus_time = 8.0}},
      {"frost_nova", [](int x, int y) { return diagonal(x, y) || (x >= 2 && x <= 5 && y >= 2 && y <= 5); }, 24,
       {.bonus_time = 5.0, .enemy_energy_drain = 40}},
      {"chain_lightning",
       [](int x, int y) { return x == 4 || (x == 2 && y % 3 == 0) || (x == 6 && y % 3 == 2); }, 13, {}},
      {"nightfall", diagonal, 16, {}},
      {"blade_dance", [](int, int y) { return y == 2 || y == 5; }, 16, {}},
      {"inferno_breath", [](int, int y) { return y >= 2 && y <= 5; }, 32, {}},
      {"fire_strike", [](int x, int y) { return y == 4 || (x >= 2 && x <= 4); }, 29, {}},
      {"an_unknown_ability", [](int x, int y) { return y == 4 || (x >= 2 && x <= 4); }, 29, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    RuleBoard r(testing::filler_rows());
    BoardContext ctx = r.ctx();
    const AbilityPattern pattern = ability_pattern(ctx, c.id, 10);
    EXPECT_EQ(pattern.set.mask(), mask_where(c.cells));
    EXPECT_EQ(static_cast<int>(pattern.set.size()), c.cell_count);
    EXPECT_EQ(pattern.grants, c.grants);
    EXPECT_FALSE(pattern.makes_specials);
    EXPECT_EQ(r.totals, ChainTotals{});  // the pattern's cells bring no damage of their own
  }
}

TEST(AbilityPattern, chain_lightning_strikes_from_the_top_of_the_middle_column_to_its_zigzag) {
  RuleBoard r(testing::filler_rows());
  BoardContext ctx = r.ctx();
  (void)ability_pattern(ctx, "chain_lightning", 0);
  EXPECT_EQ(r.cues.log, std::vector<std::string>{"bolts 8"});
}

TEST(AbilityPattern, moon_beam_takes_the_most_common_colour_the_lower_on_a_tie) {
  // The filler shows 22 emeralds, 21 golds and 21 amethysts. Four emeralds turned into two golds and
  // two amethysts leave gold and amethyst tied at 23.
  struct Case {
    const char* name;
    std::vector<testing::Overlay> overlays;
    char colour;
  };
  const Case cases[] = {
      {"most_common", {}, 'E'},
      {"a_tie_takes_the_lower_colour", {{0, 0, 'G'}, {3, 0, 'G'}, {6, 0, 'A'}, {1, 1, 'A'}}, 'G'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto rows = filler_with(c.overlays);
    RuleBoard r(rows);
    BoardContext ctx = r.ctx();
    const AbilityPattern pattern = ability_pattern(ctx, "moon_beam", 0);
    EXPECT_EQ(pattern.set.mask(),
              mask_where([&](int x, int y) { return rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == c.colour; }));
  }
  RuleBoard blockers({"########", "########", "########", "########", "########", "########", "########", "$$$$$$$$"});
  BoardContext ctx = blockers.ctx();
  EXPECT_TRUE(ability_pattern(ctx, "moon_beam", 0).set.empty());
}

TEST(AbilityPattern, random_patterns_draw_column_then_row_and_count_a_repeat_once) {
  struct Case {
    const char* id;
    int draws;
    AbilityResult grants;  // with a bonus of 25
    bool specials;
  };
  const Case cases[] = {
      {"starfall", 20, {}, true},
      {"bloom_burst", 32, {.heal = 180, .bonus_moves = 2, .bonus_time = 5.0}, false},
      {"soul_harvest", 28, {.heal = 205, .bonus_moves = 2, .enemy_energy_drain = 25}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // The first cell is (3, 5); every later one repeats (0, 0).
    RuleBoard r(testing::filler_rows(), {3, 5});
    BoardContext ctx = r.ctx();
    const AbilityPattern pattern = ability_pattern(ctx, c.id, 25);
    EXPECT_EQ(pattern.set.cells(), (std::vector<Cell>{{3, 5}, {0, 0}}));
    EXPECT_EQ(r.rng.draws, c.draws);
    EXPECT_EQ(pattern.grants, c.grants);
    EXPECT_EQ(pattern.makes_specials, c.specials);
  }
}

TEST(AbilityPattern, a_negative_bonus_never_lowers_a_heal_below_its_base) {
  struct Case {
    const char* id;
    int bonus;
    int heal;
  };
  const Case cases[] = {
      {"med_pulse", -50, 260}, {"bloom_burst", -50, 160}, {"soul_harvest", -50, 180},
      {"bloom_burst", 9, 167},  // four fifths of 9 is 7.2, cut to 7
      {"med_pulse", INT_MAX, INT_MAX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " " + std::to_string(c.bonus));
    RuleBoard r(testing::filler_rows());
    BoardContext ctx = r.ctx();
    EXPECT_EQ(ability_pattern(ctx, c.id, c.bonus).grants.heal, c.heal);
  }
  EXPECT_EQ(ability_damage(40, -200), -40);
  EXPECT_EQ(ability_damage(INT_MAX, INT_MAX), INT_MAX);
}

TEST(AbilityPattern, med_pulse_takes_four_shuffled_obstacles_and_softens_stones) {
  // Obstacles in scan order: (0,0) stone, (1,6) ice, (6,1) crate, (7,7) slime, (7,0) stone; draws of 0
  // shuffle them into (1,6) (6,1) (7,7) (7,0) (0,0).
  RuleBoard r(filler_with({{0, 0, 'O'}, {1, 6, 'e'}, {6, 1, '#'}, {7, 7, '3'}, {7, 0, 'O'}}));
  BoardContext ctx = r.ctx();
  const AbilityPattern pattern = ability_pattern(ctx, "med_pulse", 0);
  EXPECT_EQ(pattern.set.size(), 16u);
  for (Cell c : {Cell{1, 6}, Cell{6, 1}, Cell{7, 7}, Cell{7, 0}}) EXPECT_TRUE(pattern.set.contains(c));
  EXPECT_FALSE(pattern.set.contains({0, 0}));
  EXPECT_EQ(r.board.at({7, 0}).obstacle_hp, 1);
  EXPECT_EQ(r.board.at({0, 0}).obstacle_hp, 2);
  EXPECT_EQ(r.rng.draws, 4);
}

TEST(StarfallSpecials, a_lightning_a_bomb_and_a_rocket_on_shuffled_plain_or_covered_pieces) {
  // Candidates in scan order skip the rocket at (0,0) and the crate at (0,1); draws of 0 rotate the
  // list, so (0,3) under ice, (0,4) and (0,5) get the specials.
  RuleBoard r(filler_with({{0, 0, '-'}, {0, 1, '#'}, {0, 3, 'e'}}));
  const int colour = r.board.at({0, 3}).gem;
  place_starfall_specials(r.board, r.rng, r.cues);
  EXPECT_EQ(r.board.at({0, 3}).special, Special::LIGHTNING);
  EXPECT_EQ(r.board.at({0, 3}).gem, colour);
  EXPECT_EQ(r.board.at({0, 3}).obstacle, Obstacle::ICE);
  EXPECT_EQ(r.board.at({0, 4}).special, Special::BOMB);
  EXPECT_EQ(r.board.at({0, 5}).special, Special::ROCKET_H);
  EXPECT_EQ(r.cues.bursts, (std::vector<int>{14, 14, 14}));

  RuleBoard two({"R-------", "S-------", "########", "########", "########", "########", "########", "########"});
  place_starfall_specials(two.board, two.rng, two.cues);
  EXPECT_EQ(two.cues.bursts.size(), 2u);  // only two pieces could take one
}

}  // namespace
}  // namespace vx
