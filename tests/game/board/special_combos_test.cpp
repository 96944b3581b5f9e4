// Two-special combos and colour-special pairs: each combo's cells, damage, energy, sounds and bolts;
// the combo keys; the pairs' colour cells and the lightning pair's shuffled obstacles.
#include "game/board/special_combos.h"

#include "game/board/blast_patterns.h"
#include "game/board/board_destruction.h"
#include "tests/game/board/rule_fixture.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

using testing::cells_in;
using testing::filler;
using testing::filler_with;
using testing::mask_where;
using testing::RuleBoard;

constexpr Cell MOVED{3, 3};
constexpr Cell OTHER{4, 3};

bool is_swapped(int x, int y) { return Cell{x, y} == MOVED || Cell{x, y} == OTHER; }
// The filler's colour of a cell that is not one of the swapped specials.
bool filler_shows(int x, int y, char c) { return !is_swapped(x, y) && filler(x, y) == c; }

TEST(ComboKey, names_the_pair_of_kinds_whatever_the_order) {
  struct Case {
    Special a, b;
    const char* key;
  };
  const Case cases[] = {
      {Special::ROCKET_H, Special::ROCKET_V, "rocket+rocket"}, {Special::BOMB, Special::ROCKET_V, "bomb+rocket"},
      {Special::BOMB, Special::BOMB, "bomb+bomb"},             {Special::RAINBOW, Special::ROCKET_H, "rainbow+rocket"},
      {Special::LIGHTNING, Special::ROCKET_H, "lightning+rocket"}, {Special::BOMB, Special::RAINBOW, "bomb+rainbow"},
      {Special::LIGHTNING, Special::BOMB, "bomb+lightning"},   {Special::RAINBOW, Special::LIGHTNING, "lightning+rainbow"},
      {Special::LIGHTNING, Special::LIGHTNING, "lightning+lightning"}, {Special::RAINBOW, Special::RAINBOW, "rainbow+rainbow"},
      {Special::NONE, Special::BOMB, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(combo_key(c.a, c.b), c.key);
    EXPECT_EQ(combo_key(c.b, c.a), c.key);
  }
}

std::vector<int> gems(const GemList& list) { return {list.begin(), list.end()}; }

TEST(TopGems, orders_by_count_then_by_lower_colour_and_skips_absent_colours) {
  // The filler shows 22 emeralds, 21 golds and 21 amethysts; the two specials replace an emerald and a
  // gold, leaving emerald and amethyst tied at 21 ahead of gold.
  RuleBoard r(filler_with({{3, 3, '-'}, {4, 3, '-'}}));
  EXPECT_EQ(gems(top_gems(r.board, 2)), (std::vector<int>{static_cast<int>(Gem::EMERALD), static_cast<int>(Gem::AMETHYST)}));
  EXPECT_EQ(top_gems(r.board, 6).size(), 3u);  // the colours no cell shows are left out
  RuleBoard single({"EEEEEEEE", "########", "########", "########", "########", "########", "########", "########"});
  EXPECT_EQ(gems(top_gems(single.board, 2)), std::vector<int>{static_cast<int>(Gem::EMERALD)});
}

TEST(SpecialCombo, each_pair_of_specials_clears_its_cells_with_its_damage) {
  auto lines_of_both = [](int x, int y) { return y == 3 || x == 3 || x == 4; };
  auto emerald = [](int x, int y) { return filler_shows(x, y, 'E'); };
  auto amethyst = [](int x, int y) { return filler_shows(x, y, 'A'); };
  auto square5 = [](int x, int y) { return std::abs(x - 3) <= 2 && std::abs(y - 3) <= 2; };
  struct Case {
    const char* key;
    char moved, other;
    std::function<bool(int, int)> cells;
    int base_damage;
    std::vector<std::string> sounds;
    bool bolts;
  };
  const std::vector<Case> cases = {
      {"rocket+rocket", '-', '|', lines_of_both, 140, {"rocket"}, false},
      {"bomb+rocket", '*', '-', [](int x, int y) { return std::abs(y - 3) <= 1 || std::abs(x - 3) <= 1; }, 170,
       {"rocket", "bomb"}, false},
      {"bomb+bomb", '*', '*', square5, 170, {"bomb"}, false},
      {"rainbow+rocket", '-', '@', [&](int x, int y) { return emerald(x, y) || lines_of_both(x, y); }, 115,
       {"rocket", "special"}, false},
      {"lightning+rocket", '!', '|', [&](int x, int y) { return emerald(x, y) || lines_of_both(x, y); }, 135,
       {"rocket", "special"}, true},
      {"bomb+rainbow", '@', '*', [&](int x, int y) { return emerald(x, y) || square5(x, y); }, 125, {"bomb", "special"},
       false},
      {"bomb+lightning", '*', '!', [&](int x, int y) { return emerald(x, y) || square5(x, y); }, 145,
       {"bomb", "special"}, true},
      {"lightning+rainbow", '@', '!', [&](int x, int y) { return emerald(x, y) || amethyst(x, y); }, 130, {"special"},
       true},
      {"lightning+lightning", '!', '!', [&](int x, int y) { return emerald(x, y) || amethyst(x, y); }, 150,
       {"special"}, true},
      {"rainbow+rainbow", '@', '@', [](int, int) { return true; }, 170, {"special"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    RuleBoard r(filler_with({{MOVED.x, MOVED.y, c.moved}, {OTHER.x, OTHER.y, c.other}}));
    r.paint(MOVED, Gem::RUBY);  // a colour of their own that no other cell shows
    r.paint(OTHER, Gem::RUBY);
    const Board before = r.board;
    BoardContext ctx = r.ctx();
    const ComboBlast combo = start_special_combo(ctx, MOVED, OTHER);
    EXPECT_EQ(combo.key, c.key);
    ASSERT_GE(combo.set.size(), 2u);
    EXPECT_EQ(combo.set.cells()[0], MOVED);
    EXPECT_EQ(combo.set.cells()[1], OTHER);
    const std::uint64_t expected = mask_where([&](int x, int y) { return c.cells(x, y) || is_swapped(x, y); });
    EXPECT_EQ(combo.set.mask(), expected);
    EXPECT_EQ(r.totals.damage, c.base_damage + 2 * cells_in(expected));
    EXPECT_EQ(r.totals.energy, 50);
    EXPECT_EQ(r.services.quest_stat("specials_used"), 2);
    EXPECT_EQ(r.services.sounds(), c.sounds);
    EXPECT_EQ(r.cues.bursts, (std::vector<int>{40, 26}));
    const bool bolted = !r.cues.log.empty() && r.cues.log.back().rfind("bolts ", 0) == 0;
    EXPECT_EQ(bolted, c.bolts);
    // Nothing fires, moves or is destroyed yet: that is the chain's part.
    EXPECT_EQ(r.board, before);
  }
}

TEST(SpecialCombo, the_lines_and_squares_follow_the_cells_and_are_clipped_at_the_edges) {
  struct Case {
    const char* name;
    Cell moved, other;
    char cm, co;
    int cells;
    int damage;
  };
  const Case cases[] = {
      // Vertical neighbours: two rows and one column.
      {"rockets_one_above_the_other", {3, 3}, {3, 4}, '-', '-', 8 + 8 + 6, 140 + 2 * 22},
      // Rows -1..1 and columns -1..1 of the corner: two rows and two columns on the board.
      {"bomb_and_rocket_in_the_corner", {0, 0}, {1, 0}, '*', '-', 28, 170 + 2 * 28},
      {"bombs_in_the_corner", {0, 0}, {0, 1}, '*', '*', 9, 170 + 2 * 9},
      {"two_rainbows_take_the_whole_board", {0, 0}, {0, 1}, '@', '@', 64, 298},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RuleBoard r(filler_with({{c.moved.x, c.moved.y, c.cm}, {c.other.x, c.other.y, c.co}}));
    BoardContext ctx = r.ctx();
    const ComboBlast combo = start_special_combo(ctx, c.moved, c.other);
    EXPECT_EQ(static_cast<int>(combo.set.size()), c.cells);
    EXPECT_EQ(r.totals.damage, c.damage);
  }
}

TEST(SpecialCombo, a_lightning_bolts_only_the_colour_cells) {
  RuleBoard r(filler_with({{MOVED.x, MOVED.y, '!'}, {OTHER.x, OTHER.y, '*'}}));
  BoardContext ctx = r.ctx();
  (void)start_special_combo(ctx, MOVED, OTHER);
  EXPECT_EQ(r.cues.log, std::vector<std::string>{"bolts 21"});  // the emeralds, not the 5 × 5 square's cells
}

class ColourPair : public ::testing::Test {
protected:
  // Sapphires at (0,0), (5,0) under ice and (7,7); the partner sapphire at (4,3); the special at (3,3).
  static std::vector<std::string> rows(char special) {
    return filler_with({{3, 3, special}, {4, 3, 'S'}, {0, 0, 'S'}, {5, 0, 's'}, {7, 7, 'S'}});
  }
};

TEST_F(ColourPair, a_rainbow_takes_every_cell_of_its_partners_colour) {
  for (const bool rainbow_moved : {true, false}) {
    SCOPED_TRACE(rainbow_moved ? "rainbow swiped" : "partner swiped");
    RuleBoard r(rows('@'));
    r.paint({3, 3}, Gem::RUBY);
    BoardContext ctx = r.ctx();
    const DestroySet set = rainbow_moved ? start_rainbow_pair(ctx, {3, 3}, {4, 3}) : start_rainbow_pair(ctx, {4, 3}, {3, 3});
    EXPECT_EQ(set.cells(), (std::vector<Cell>{{3, 3}, {0, 0}, {4, 3}, {5, 0}, {7, 7}}));
    EXPECT_EQ(r.totals.damage, 55 + 4 * 5);
    EXPECT_EQ(r.totals.energy, 25);
    EXPECT_EQ(r.services.quest_stat("specials_used"), 1);
    EXPECT_TRUE(r.services.sounds().empty());
    EXPECT_EQ(r.rng.draws, 0);
  }
}

TEST_F(ColourPair, a_colourless_partner_names_no_cells) {
  // A freed crate has no colour yet; its -1 must not take the empty cells, blockers and rockets.
  RuleBoard r(filler_with({{3, 3, '@'}, {4, 3, 'x'}, {0, 0, '-'}, {1, 1, '#'}}));
  BoardContext ctx = r.ctx();
  const DestroySet set = start_rainbow_pair(ctx, {3, 3}, {4, 3});
  EXPECT_EQ(set.cells(), (std::vector<Cell>{{3, 3}}));
}

TEST_F(ColourPair, a_lightning_adds_three_shuffled_obstacles_outside_its_colour) {
  std::vector<std::string> rs = rows('!');
  rs[5][0] = 'e';  // ice
  rs[1][1] = '#';
  rs[6][6] = 'O';
  rs[7][2] = '2';  // slime
  // Obstacles outside the set, scan order: (0,5) (1,1) (2,7) (6,6); the sapphire under ice at (5,0) is
  // already taken by colour. Draws of 0 turn the list into (1,1) (2,7) (6,6) (0,5).
  RuleBoard r(rs, {}, 0);
  r.paint({3, 3}, Gem::RUBY);
  BoardContext ctx = r.ctx();
  const DestroySet set = start_lightning_pair(ctx, {4, 3}, {3, 3});
  EXPECT_EQ(set.cells(), (std::vector<Cell>{{3, 3}, {0, 0}, {4, 3}, {5, 0}, {7, 7}, {1, 1}, {2, 7}, {6, 6}}));
  EXPECT_EQ(r.rng.draws, 3);
  EXPECT_EQ(r.totals.damage, 75 + 5 * 8);
  EXPECT_EQ(r.totals.energy, 25);
  EXPECT_EQ(r.services.quest_stat("specials_used"), 1);
  EXPECT_EQ(r.services.sounds(), std::vector<std::string>{"special"});
  EXPECT_EQ(r.cues.log, std::vector<std::string>{"bolts 7"});  // every cell but the lightning's own
}

TEST_F(ColourPair, a_lightning_without_obstacles_left_adds_none) {
  RuleBoard r(rows('!'));
  BoardContext ctx = r.ctx();
  const DestroySet set = start_lightning_pair(ctx, {3, 3}, {4, 3});
  EXPECT_EQ(set.size(), 5u);
  EXPECT_EQ(r.rng.draws, 0);
}

}  // namespace
}  // namespace vx

namespace vx {
namespace {

TEST(SpecialCombo, a_covered_special_in_its_combo_loses_the_cover_and_keeps_its_special) {
  testing::RuleBoard r(testing::filler_with({{3, 3, '*'}, {4, 3, '*'}}));
  r.board.at({3, 3}).set_obstacle(Obstacle::ICE);
  r.board.at({4, 3}).set_obstacle(Obstacle::SLIME);
  BoardContext ctx = r.ctx();
  ComboBlast combo = start_special_combo(ctx, {3, 3}, {4, 3});
  expand_specials(ctx, combo.set, Board::bit_of({3, 3}) | Board::bit_of({4, 3}));
  EXPECT_EQ(r.services.quest_stat("specials_used"), 2);  // neither bomb fired on its own
  (void)destroy_cells(ctx, combo.set, false);
  for (Cell c : {Cell{3, 3}, Cell{4, 3}}) {
    EXPECT_EQ(r.board.at(c).special, Special::BOMB);
    EXPECT_EQ(r.board.at(c).obstacle, Obstacle::NONE);
  }
  EXPECT_TRUE(r.slime_cleared);
}

}  // namespace
}  // namespace vx
