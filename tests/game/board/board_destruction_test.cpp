// Blasts: each special's cells, chains of specials, neighbour hits on obstacles and the destroy step.
#include "game/board/board_destruction.h"

#include "game/board/memory_board_services.h"
#include "tests/game/board/board_test_support.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

using testing::rows_board;

// Paints small boards from text rows and runs the stages of a blast on them, each working on the
// same DestroySet. expand_specials grows the set with the cells of the specials in it,
// damage_adjacent_blockers hits obstacles beside it and appends the crates it breaks, and
// destroy_cells then peels, cracks or removes what the set holds. Where a test uses both of the
// last two, the neighbour hits come first. The stages report through the fixture's members, which
// ctx() hands over and the tests read back afterwards.
class BlastTest : public ::testing::Test {
protected:
  BoardContext ctx() { return BoardContext{board, rng, services, cues, totals, slime_cleared}; }
  // Cells enter in the order given, which matters because several tests compare the set's cells as
  // an ordered list.
  DestroySet set_of(std::initializer_list<Cell> cells) {
    DestroySet s;
    for (Cell c : cells) s.add(c);
    return s;
  }
  std::vector<Cell> cells_of(const DestroySet& s) { return s.cells(); }

  Board board;
  testing::ScriptedRng rng;
  MemoryBoardServices services;
  testing::RecordingPresenter cues;
  ChainTotals totals;
  bool slime_cleared = false;
};

std::vector<Cell> row(int y) {
  std::vector<Cell> cells;
  for (int x = 0; x < Board::WIDTH; ++x) cells.push_back({x, y});
  return cells;
}

// Each row seeds the set with the special alone, so every further cell comes from its firing.
// Damage varies by kind, while energy, one sound and one quest count are the same for all.
TEST_F(BlastTest, each_special_adds_its_cells_and_scores_once) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    Cell at;
    int colour;                    // of the special piece
    std::vector<std::uint32_t> draws;
    std::vector<Cell> cells;       // the set after firing, in order
    int damage;
    const char* sound;
  };
  // The seed cell stays first and the rest follow in scan order: (3,4), then (0,4), (1,4), (2,4),
  // (4,4) and on to (7,4).
  std::vector<Cell> rocket_h = {{3, 4}};
  for (Cell c : row(4))
    if (!(c == Cell{3, 4})) rocket_h.push_back(c);
  std::vector<Cell> rocket_v = {{2, 5}};
  for (int y = 0; y < Board::HEIGHT; ++y)
    if (y != 5) rocket_v.push_back({2, y});
  // Scan order runs down each column before moving right, so the lightning meets the stone at
  // (1,4) before the crate at (2,0), although the crate is in a higher row. Having taken those
  // two, it leaves the ice at (3,2) and the crate at (7,6). The colourless lightning draws 11, and
  // 11 % 6 = 5 picks the topaz at (1,1).
  const std::vector<Case> cases = {
      {"rocket_h_takes_its_row", {"xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxx-xxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx"},
       {3, 4}, 0, {}, rocket_h, Balance::ROCKET_DAMAGE, "rocket"},
      {"rocket_v_takes_its_column", {"xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xx|xxxxx", "xxxxxxxx", "xxxxxxxx"},
       {2, 5}, 0, {}, rocket_v, Balance::ROCKET_DAMAGE, "rocket"},
      {"bomb_in_a_corner_is_clipped", {"*xxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx"},
       {0, 0}, 0, {}, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}, Balance::BOMB_DAMAGE, "bomb"},
      {"bomb_takes_three_by_three_columns_outer", {"xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxx*xxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx"},
       {3, 3}, 0, {},
       {{3, 3}, {2, 2}, {2, 3}, {2, 4}, {3, 2}, {3, 4}, {4, 2}, {4, 3}, {4, 4}}, Balance::BOMB_DAMAGE, "bomb"},
      // The rainbow draws 7 % 6 = SAPPHIRE and takes every sapphire in scan order.
      {"rainbow_takes_a_drawn_colour", {"xSxxxxxx", "xxxxxxxx", "xxxxxxSx", "xxxxxxxx", "Sxxx@xxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx"},
       {4, 4}, 2, {7}, {{4, 4}, {0, 4}, {1, 0}, {6, 2}}, Balance::RAINBOW_DAMAGE, "special"},
      {"rainbow_of_a_colour_nobody_shows_still_scores", {"xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxx@xxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx"}, {4, 4}, 2, {5}, {{4, 4}}, Balance::RAINBOW_DAMAGE, "special"},
      // The lightning takes its own colour, then the first two obstacles outside the set.
      {"lightning_takes_its_colour_and_two_obstacles", {"xx#xxxxx", "xxxxxxxx", "xExrxxxx", "xxxxxxxx", "xOxx!xxx", "xxxxxxxx", "xxxExxx#", "xxxxxxxx"},
       {4, 4}, 2, {}, {{4, 4}, {1, 2}, {3, 6}, {1, 4}, {2, 0}}, Balance::LIGHTNING_DAMAGE, "special"},
      {"lightning_with_one_obstacle_left_takes_one", {"xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxx!xxx", "xx0xxxxx", "xxxxxxxx", "xxxxxxxx"},
       {4, 4}, 2, {}, {{4, 4}, {2, 5}}, Balance::LIGHTNING_DAMAGE, "special"},
      {"colourless_lightning_draws_a_colour", {"xxxxxxxx", "xTxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxx!xxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx"},
       {4, 4}, -1, {11}, {{4, 4}, {1, 1}}, Balance::LIGHTNING_DAMAGE, "special"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    board = rows_board(c.rows);
    // The colour is set after the rows are painted, since the special's letter does not give the
    // one the case needs. With -1 the piece has none, which makes the lightning draw one.
    board.at(c.at).gem = static_cast<std::int8_t>(c.colour);
    // The fixture lives through the whole loop, so the generator, totals, sounds and quest counts
    // start afresh for each case; otherwise one row's score would leak into the next.
    rng = testing::ScriptedRng(c.draws);
    totals = {};
    services.clear_sounds();
    services.reset_quests();
    BoardContext x = ctx();
    DestroySet s = set_of({c.at});
    expand_specials(x, s);
    EXPECT_EQ(cells_of(s), c.cells);
    EXPECT_EQ(totals.damage, c.damage);
    EXPECT_EQ(totals.energy, Balance::SPECIAL_ENERGY);
    EXPECT_EQ(services.sounds(), std::vector<std::string>{c.sound});
    EXPECT_EQ(services.quest_stat("specials_used"), 1);
    // The script must be used up exactly: a rocket or bomb draws nothing, a rainbow draws once,
    // and a lightning draws only when it has no colour.
    EXPECT_EQ(rng.draws, static_cast<int>(c.draws.size()));
  }
}

TEST_F(BlastTest, specials_reached_by_a_blast_fire_once_each) {
  board = rows_board({"xxxxxxxx", "xxxxxxxx", "x-xx-|xx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx"});
  BoardContext x = ctx();
  DestroySet s = set_of({{1, 2}});
  expand_specials(x, s);
  // Both horizontal rockets fire although the second adds nothing; the vertical one adds its column.
  EXPECT_EQ(totals.damage, 3 * Balance::ROCKET_DAMAGE);
  EXPECT_EQ(totals.energy, 3 * Balance::SPECIAL_ENERGY);
  // Row 2 gives 8 cells and column 5 another 8; they share (5,2), so 15 remain.
  EXPECT_EQ(s.size(), 15u);
  EXPECT_EQ(services.quest_stat("specials_used"), 3);
}

TEST_F(BlastTest, pre_fired_cells_never_fire) {
  board = rows_board({"xxxxxxxx", "xxxxxxxx", "x-xx-xxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx"});
  BoardContext x = ctx();
  DestroySet s = set_of({{1, 2}, {4, 2}});
  // The mask marks both rockets as already fired. They stay in the set to be destroyed, but add no
  // cells and score nothing.
  expand_specials(x, s, Board::bit_of({1, 2}) | Board::bit_of({4, 2}));
  EXPECT_EQ(s.size(), 2u);
  EXPECT_EQ(totals.damage, 0);
}

TEST_F(BlastTest, neighbour_hits_break_crates_crack_stones_and_knock_off_slime) {
  // The set is the R run on row 3. Around it: a crate above (2,3), a stone below (1,3) and (2,3)
  // both, slime right of the run, a chest below (3,3); a crate beyond the first crate stays whole.
  board = rows_board({"xxxxxxxx", "xx#xxxxx", "xx#xxxxx", "xRRR0xxx", "xOO$xxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx"});
  BoardContext x = ctx();
  DestroySet s = set_of({{1, 3}, {2, 3}, {3, 3}});
  damage_adjacent_blockers(x, s);
  // The broken crate at (2,2) joins the end of the set so that the destroy step can remove it. The
  // slime's cell does not join: just the cover goes and the piece under it survives.
  EXPECT_EQ(cells_of(s), (std::vector<Cell>{{1, 3}, {2, 3}, {3, 3}, {2, 2}}));
  EXPECT_EQ(board.at({1, 4}).obstacle_hp, 1);  // one hit, though two set cells touch it
  EXPECT_EQ(board.at({2, 4}).obstacle_hp, 1);
  EXPECT_EQ(board.at({2, 1}).obstacle_hp, 1);  // appended cells pass no hits on
  EXPECT_EQ(board.at({3, 4}).obstacle_hp, Piece::TREASURE_HP);
  EXPECT_EQ(board.at({4, 3}).obstacle, Obstacle::NONE);
  EXPECT_TRUE(slime_cleared);
  // One crate and one slime make up the whole score; the two cracked stones add nothing.
  EXPECT_EQ(totals.damage, BlastTuning::BLOCKER_BROKEN_DAMAGE + BlastTuning::SLIME_HIT_DAMAGE);
}

TEST_F(BlastTest, slime_inside_the_set_is_not_neighbour_hit_but_peeled_for_ten) {
  board = rows_board({"xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xR0Rxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx"});
  BoardContext x = ctx();
  DestroySet s = set_of({{1, 3}, {2, 3}, {3, 3}});
  damage_adjacent_blockers(x, s);
  EXPECT_EQ(totals.damage, 0);
  const DestroyOutcome out = destroy_cells(x, s, false);
  EXPECT_EQ(totals.damage, BlastTuning::SLIME_PEEL_DAMAGE);
  // Two rubies are destroyed, and the third is counted from under the slime although its piece
  // stays on the board.
  EXPECT_EQ(out.gem_counts.counts[0], 3);
  EXPECT_FALSE(board.is_empty({2, 3}));
}

// The stone takes two hits: the neighbour hit from (3,3) brings it to 1, and the destroy step,
// finding it in the set, takes the last one.
TEST_F(BlastTest, a_stone_next_to_and_inside_the_set_breaks_in_one_step) {
  board = rows_board({"xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xRRROxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx"});
  BoardContext x = ctx();
  DestroySet s = set_of({{1, 3}, {2, 3}, {3, 3}, {4, 3}});
  damage_adjacent_blockers(x, s);
  (void)destroy_cells(x, s, false);
  EXPECT_TRUE(board.is_empty({4, 3}));
  EXPECT_EQ(totals.damage, 0);  // neither the crack nor the removal of a stone in the set scores
}

// One row holds a case per column: iced ruby, whole stone, cracked stone, crate, chest, bomb,
// filler and iced rocket. Covers come off and the whole stone cracks, the chest is untouched, and
// the other four cells end up empty.
TEST_F(BlastTest, destroy_step_peels_cracks_and_removes_by_kind) {
  board = rows_board({"rOo#$*xS", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx"});
  board.at({5, 0}).gem = 3;  // a GOLD bomb
  board.at({7, 0}).set_obstacle(Obstacle::ICE);
  board.at({7, 0}).set_special(Special::ROCKET_V);
  BoardContext x = ctx();
  DestroySet s;
  for (int col = 0; col < Board::WIDTH; ++col) s.add({col, 0});
  s.add({-1, 0});  // off the board: skipped
  const DestroyOutcome out = destroy_cells(x, s, false);
  EXPECT_EQ(testing::rows_of(board)[0], "Ro..$..|");  // the iced rocket is peeled, not destroyed
  EXPECT_EQ(board.at({7, 0}).special, Special::ROCKET_V);
  EXPECT_EQ(board.at({7, 0}).obstacle, Obstacle::NONE);
  EXPECT_EQ(board.at({1, 0}).obstacle_hp, 1);
  EXPECT_EQ(totals.damage, 2 * BlastTuning::ICE_PEEL_DAMAGE);
  EXPECT_EQ(out.gem_counts.counts[0], 1);  // the iced ruby
  EXPECT_EQ(out.gem_counts.counts[3], 1);  // the gold bomb
  EXPECT_EQ(out.gem_counts.counts[1], 1);  // the iced sapphire rocket
  // The ruby, the gold bomb and the sapphire count, two of them still on the board after losing
  // their ice. The filler piece at (6,0) is removed without being counted.
  EXPECT_EQ(out.popped, 3);
  EXPECT_TRUE(out.destroyed_any);
  EXPECT_EQ(services.quest_stat("gems_matched"), 3);
}

TEST_F(BlastTest, a_set_of_covers_and_cracks_destroys_nothing) {
  board = rows_board({"rO$xxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx"});
  BoardContext x = ctx();
  const DestroyOutcome out = destroy_cells(x, set_of({{0, 0}, {1, 0}, {2, 0}}), false);
  // Peeling ice and cracking a stone do not count as destroying, and the chest ignores the blast,
  // so no cell has been emptied.
  EXPECT_FALSE(out.destroyed_any);
  EXPECT_EQ(board.count_treasures(), 1);
}

TEST_F(BlastTest, fever_doubles_gem_counts_but_not_the_quest_count) {
  board = rows_board({"RRSxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx"});
  BoardContext x = ctx();
  const DestroyOutcome out = destroy_cells(x, set_of({{0, 0}, {1, 0}, {2, 0}}), true);
  // Two rubies count as 4 and one sapphire as 2, while popped and the quest count stay at the 3
  // real pieces.
  EXPECT_EQ(out.gem_counts.counts[0], 4);
  EXPECT_EQ(out.gem_counts.counts[1], 2);
  EXPECT_EQ(out.popped, 3);
  EXPECT_EQ(services.quest_stat("gems_matched"), 3);
}

TEST_F(BlastTest, low_graphics_throws_fewer_particles) {
  board = rows_board({"R*xxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx"});
  services.set_low_graphics(true);
  BoardContext x = ctx();
  (void)destroy_cells(x, set_of({{0, 0}, {1, 0}}), false);
  // Bursts come in set order: 4 particles for the plain ruby, then 6 for the bomb.
  EXPECT_EQ(cues.bursts, (std::vector<int>{4, 6}));
}

}  // namespace
}  // namespace vx
