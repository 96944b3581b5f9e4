// Boosters: each booster's cells and own damage, targets from outside checked before use, and the
// shuffle booster's gift.
#include "game/board/board_boosters.h"

#include "tests/game/board/rule_fixture.h"

#include <gtest/gtest.h>

#include <climits>

namespace vx {
namespace {

using testing::cells_in;
using testing::filler_with;
using testing::mask_where;
using testing::RuleBoard;

TEST(BoosterKind, only_the_four_blasting_boosters_have_a_kind) {
  EXPECT_EQ(booster_kind_from("hammer"), BoosterKind::HAMMER);
  EXPECT_EQ(booster_kind_from("rocket"), BoosterKind::ROCKET);
  EXPECT_EQ(booster_kind_from("bomb"), BoosterKind::BOMB);
  EXPECT_EQ(booster_kind_from("storm"), BoosterKind::STORM);
  for (const char* other : {"shuffle", "extra", "Hammer", ""}) EXPECT_EQ(booster_kind_from(other), BoosterKind::NONE);
}

TEST(BoosterBlast, each_booster_takes_its_cells_and_deals_its_own_damage) {
  struct Case {
    const char* name;
    std::vector<testing::Overlay> overlays;
    BoosterKind kind;
    Cell target;
    std::function<bool(int, int)> cells;
    int damage_per_cell;  // 0: the hammer's 35
  };
  // Rubies at (1,1), (6,2) under ice and (5,5) as a rainbow; a ruby rocket at (2,6) and a ruby bomb
  // at (4,0) (painted below); a chest at (3,0).
  const std::vector<testing::Overlay> rubies = {{1, 1, 'R'}, {6, 2, 'r'}, {5, 5, '@'}, {2, 6, '-'}, {4, 0, '*'}, {3, 0, '$'}};
  auto ruby = [](int x, int y) {
    return Cell{x, y} == Cell{1, 1} || Cell{x, y} == Cell{6, 2} || Cell{x, y} == Cell{5, 5} || Cell{x, y} == Cell{2, 6} ||
           Cell{x, y} == Cell{4, 0};
  };
  auto square3 = [](Cell c) {
    return [c](int x, int y) { return std::abs(x - c.x) <= 1 && std::abs(y - c.y) <= 1; };
  };
  const std::vector<Case> cases = {
      {"hammer_takes_its_cell", rubies, BoosterKind::HAMMER, {1, 1}, [](int x, int y) { return x == 1 && y == 1; }, 0},
      // Row 0 holds the chest at (3,0): 14 cells.
      {"rocket_takes_row_and_column_without_chests", rubies, BoosterKind::ROCKET, {3, 0},
       [](int x, int y) { return (y == 0 || x == 3) && !(x == 3 && y == 0); }, 8},
      {"rocket_on_a_clear_cross_takes_fifteen", rubies, BoosterKind::ROCKET, {0, 7},
       [](int x, int y) { return y == 7 || x == 0; }, 8},
      // A ruby's colour: covered pieces, rainbows and the rockets and bombs made in ruby too.
      {"bomb_on_a_gem_takes_its_colour", rubies, BoosterKind::BOMB, {1, 1}, ruby, 7},
      {"bomb_on_a_rainbow_takes_its_colour", rubies, BoosterKind::BOMB, {5, 5}, ruby, 7},
      {"bomb_on_a_rocket_takes_its_square", rubies, BoosterKind::BOMB, {2, 6}, square3({2, 6}), 7},
      {"bomb_on_a_crate_takes_its_square_clipped", {{0, 7, '#'}}, BoosterKind::BOMB, {0, 7}, square3({0, 7}), 7},
      {"bomb_on_a_stone_takes_its_square", {{4, 4, 'O'}}, BoosterKind::BOMB, {4, 4}, square3({4, 4}), 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RuleBoard r(filler_with(c.overlays));
    for (Cell rc : {Cell{5, 5}, Cell{2, 6}, Cell{4, 0}})
      if (r.board.at(rc).has_special()) r.paint(rc, Gem::RUBY);
    const BoosterBlast blast = booster_blast_cells(r.board, r.rng, c.kind, c.target.x, c.target.y);
    const std::uint64_t expected = mask_where(c.cells);
    EXPECT_EQ(blast.set.mask(), expected);
    EXPECT_EQ(blast.own_damage, c.damage_per_cell == 0 ? 35 : c.damage_per_cell * cells_in(expected));
    EXPECT_EQ(r.rng.draws, 0);
  }
}

TEST(BoosterBlast, a_hammer_breaks_a_stone_in_one_blow) {
  RuleBoard r(filler_with({{2, 2, 'O'}}));
  const BoosterBlast blast = booster_blast_cells(r.board, r.rng, BoosterKind::HAMMER, 2, 2);
  EXPECT_EQ(blast.set.cells(), (std::vector<Cell>{{2, 2}}));
  EXPECT_EQ(r.board.at({2, 2}).obstacle_hp, 1);
}

TEST(BoosterBlast, targets_off_the_board_chests_and_unknown_kinds_hit_nothing) {
  struct Case {
    const char* name;
    BoosterKind kind;
    int x, y;
  };
  const Case cases[] = {
      {"hammer_left_of_the_board", BoosterKind::HAMMER, -1, -1},
      {"hammer_below_the_board", BoosterKind::HAMMER, 3, 8},
      {"hammer_on_a_chest", BoosterKind::HAMMER, 3, 0},
      {"rocket_far_away", BoosterKind::ROCKET, INT_MAX, INT_MIN},
      {"rocket_one_past_the_right_edge", BoosterKind::ROCKET, 8, 2},
      {"bomb_far_away", BoosterKind::BOMB, -100000, 4},
      {"no_kind", BoosterKind::NONE, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RuleBoard r(filler_with({{3, 0, '$'}}));
    const Board before = r.board;
    const BoosterBlast blast = booster_blast_cells(r.board, r.rng, c.kind, c.x, c.y);
    EXPECT_TRUE(blast.set.empty());
    EXPECT_EQ(blast.own_damage, 0);
    EXPECT_EQ(r.board, before);
  }
}

TEST(BoosterBlast, the_storm_takes_twelve_shuffled_pieces_less_the_chests_it_drew) {
  // Draws of 0 rotate the 64 cells by one: the storm takes (0,1) to (1,4); the chest at (0,3) drops out.
  RuleBoard r(filler_with({{0, 3, '$'}}));
  const BoosterBlast blast = booster_blast_cells(r.board, r.rng, BoosterKind::STORM, -1, -1);
  EXPECT_EQ(r.rng.draws, 63);
  EXPECT_EQ(blast.set.cells(),
            (std::vector<Cell>{{0, 1}, {0, 2}, {0, 4}, {0, 5}, {0, 6}, {0, 7}, {1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}}));
  EXPECT_EQ(blast.own_damage, 8 * 11);
}

TEST(GiftSpecial, turns_one_piece_without_a_special_into_a_bomb_or_a_rocket) {
  struct Case {
    const char* name;
    std::vector<std::uint32_t> draws;  // the pick among 61 pieces, then the real draw
    Cell at;
    Special made;
  };
  // Pieces without special or blocker, scan order: (0,0) is a rocket and (0,1) a crate, so the list
  // starts at (0,2); the ice at (0,3) is taken with its cover.
  const Case cases[] = {
      {"below_half_makes_a_bomb", {1, 0x7fffffff}, {0, 3}, Special::BOMB},
      {"half_or_more_makes_a_rocket", {2, 0x80000000}, {0, 4}, Special::ROCKET_H},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RuleBoard r(filler_with({{0, 0, '-'}, {0, 1, '#'}, {0, 3, 'e'}, {5, 5, '$'}}), c.draws);
    const int colour = r.board.at(c.at).gem;
    EXPECT_EQ(gift_special(r.board, r.rng, r.cues), std::optional<Cell>(c.at));
    EXPECT_EQ(r.board.at(c.at).special, c.made);
    EXPECT_EQ(r.board.at(c.at).gem, colour);
    EXPECT_EQ(r.rng.draws, 2);
    EXPECT_EQ(r.cues.bursts, std::vector<int>{12});
  }
  RuleBoard all_special({"--------", "########", "$$$$$$$$", "********", "@@@@@@@@", "!!!!!!!!", "||||||||", "OOOOOOOO"});
  EXPECT_EQ(gift_special(all_special.board, all_special.rng, all_special.cues), std::nullopt);
  EXPECT_EQ(all_special.rng.draws, 0);
}

}  // namespace
}  // namespace vx
