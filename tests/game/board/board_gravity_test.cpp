// Settling: gravity through portals, chests on the bottom row, the refill and its draws.
#include "game/board/board_gravity.h"

#include "game/board/memory_board_services.h"
#include "tests/game/board/board_test_support.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

using testing::rows_board;

// Runs gravity, chest collection and the refill directly on a full 8 by 8 filler board, without a
// chain around them. Each test digs holes or replaces the board, wraps the fixture's members in a
// context and calls the steps on it. The results are then read back from the same members: the
// board, the generator's draw count, the cue log and the totals. Where pieces have to fall,
// gravity goes first, because the later steps work on the cells it leaves.
class SettleTest : public ::testing::Test {
protected:
  BoardContext ctx() { return BoardContext{board, rng, services, cues, totals, slime_cleared}; }

  Board board = rows_board(testing::filler_rows());
  testing::ScriptedRng rng;
  MemoryBoardServices services;
  testing::RecordingPresenter cues;
  ChainTotals totals;
  bool slime_cleared = false;
};

TEST_F(SettleTest, a_portal_carries_the_top_half_into_the_partners_bottom_half) {
  board.set_portals({{1, 6}});
  const Board before = board;
  board.remove_piece({6, 7});
  BoardContext x = ctx();
  // The hole at (6,7) climbs through rows 6 to 4 of column 6, crosses to (1,3) and ends at (1,0),
  // so one refill draw is enough afterwards.
  EXPECT_TRUE(apply_gravity(x));
  for (int y = 4; y <= 6; ++y) EXPECT_EQ(board.at({6, y + 1}).id, before.at({6, y}).id) << "row " << y;
  EXPECT_EQ(board.at({6, 4}).id, before.at({1, 3}).id);
  for (int y = 0; y <= 2; ++y) EXPECT_EQ(board.at({1, y + 1}).id, before.at({1, y}).id) << "row " << y;
  EXPECT_TRUE(board.is_empty({1, 0}));
  EXPECT_EQ(board.at({6, 4}).grid_x, 6);
  // The piece that crossed is cued with its jump; its portal bursts come first.
  EXPECT_EQ(std::count(cues.log.begin(), cues.log.end(), "fell " + std::to_string(before.at({1, 3}).id) + " to 6,4 via portal"), 1);
  EXPECT_EQ(cues.burst_points.size(), 2u);

  EXPECT_TRUE(spawn_new(x));
  EXPECT_EQ(rng.draws, 1);
  EXPECT_EQ(cues.log.back(), "created 1,0 from -8.00");
  // The bottom halves of both columns still hold the other column's former pieces only where they fell.
  EXPECT_EQ(board.at({1, 7}).id, before.at({1, 7}).id);
}

TEST_F(SettleTest, pieces_for_a_drained_bottom_half_come_out_of_the_seam) {
  board.set_portals({{1, 6}});
  for (int y = 0; y < Board::SPLIT; ++y) board.remove_piece({1, y});
  for (int y = Board::SPLIT; y < Board::HEIGHT; ++y) board.remove_piece({6, y});
  BoardContext x = ctx();
  // Nothing lies above the holes on this path, and the other path, column 6's top into column 1's
  // bottom, is full, so no piece moves.
  EXPECT_FALSE(apply_gravity(x));
  EXPECT_TRUE(spawn_new(x));
  EXPECT_EQ(rng.draws, 8);
  // Top cells start eight rows above their target; seam cells start at 2.60 and are spaced 0.28
  // apart, so row 7 gets 2.60 + 3 × 0.28 = 3.44.
  const std::vector<std::string> expected = {"created 1,0 from -8.00", "created 1,1 from -7.00", "created 1,2 from -6.00",
                                             "created 1,3 from -5.00", "created 6,4 from 2.60", "created 6,5 from 2.88",
                                             "created 6,6 from 3.16", "created 6,7 from 3.44"};
  EXPECT_EQ(cues.log, expected);
}

TEST_F(SettleTest, blockers_and_chests_fall_and_a_chest_on_the_bottom_row_is_collected) {
  // Column 3 has two holes at rows 6 and 7, so the chest drops from row 5 to 7, the stone from 4
  // to 6 and the crate from 3 to 5.
  board = rows_board({"EGAEGAEG", "AEGAEGAE", "GAEGAEGA", "EGA#GAEG", "AEGOEGAE", "GAE$AEGA", "EGA.GAEG", "AEG.EGAE"});
  const PieceId chest = board.at({3, 5}).id;
  BoardContext x = ctx();
  EXPECT_TRUE(apply_gravity(x));
  EXPECT_EQ(testing::rows_of(board)[7][3], '$');
  EXPECT_EQ(testing::rows_of(board)[6][3], 'O');
  EXPECT_EQ(testing::rows_of(board)[5][3], '#');
  EXPECT_EQ(collect_bottom_treasures(x), 1);
  EXPECT_TRUE(board.is_empty({3, 7}));
  EXPECT_EQ(totals.damage, SettleTuning::CHEST_DAMAGE);
  EXPECT_EQ(cues.log.back(), "chest " + std::to_string(chest));
  EXPECT_EQ(collect_bottom_treasures(x), 0);
}

TEST_F(SettleTest, refill_draws_one_colour_per_empty_cell_in_scan_order) {
  board.remove_piece({0, 0});
  board.remove_piece({0, 1});
  board.remove_piece({5, 0});
  // The scan goes down each column before moving right: (0,0), (0,1), (5,0). Going row by row
  // would give (5,0) the 1 and (0,1) the 5.
  rng = testing::ScriptedRng({0, 1, 5});
  BoardContext x = ctx();
  EXPECT_TRUE(spawn_new(x));
  EXPECT_EQ(rng.draws, 3);
  EXPECT_EQ(board.at({0, 0}).gem, 0);
  EXPECT_EQ(board.at({0, 1}).gem, 1);
  EXPECT_EQ(board.at({5, 0}).gem, 5);
  EXPECT_FALSE(spawn_new(x));  // nothing empty: no draw
  EXPECT_EQ(rng.draws, 3);
}

}  // namespace
}  // namespace vx
