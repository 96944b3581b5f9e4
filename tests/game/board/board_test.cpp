// The board value: matching colours, counts, portal pairs and the swap of two cells.
#include "game/board/board.h"

#include "tests/game/board/board_test_support.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

using testing::rows_board;

TEST(Board, matching_colour_is_none_for_blockers_rockets_bombs_and_empty_cells) {
  Board b = rows_board({"R#O$-|*.", "r0@!xxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx"});
  // Unlike the rockets and the bomb in row 0, these two specials keep a colour that gem_at
  // reports.
  b.at({2, 1}).gem = 4;  // a rainbow of AMETHYST
  b.at({3, 1}).gem = 5;  // a lightning of TOPAZ
  const int expected_row0[] = {0, -1, -1, -1, -1, -1, -1, -1};
  for (int x = 0; x < Board::WIDTH; ++x) EXPECT_EQ(b.gem_at(x, 0), expected_row0[x]) << "column " << x;
  EXPECT_EQ(b.gem_at(0, 1), 0);  // under ice
  EXPECT_EQ(b.gem_at(1, 1), 0);  // under slime
  EXPECT_EQ(b.gem_at(2, 1), 4);
  EXPECT_EQ(b.gem_at(3, 1), 5);
  // Off-board cells read as -1, just like empty ones, so a scan may look past the edge without a
  // bounds check.
  EXPECT_EQ(b.gem_at(-1, 0), -1);
  EXPECT_EQ(b.gem_at(0, 8), -1);
}

TEST(Board, counts_obstacles_without_chests) {
  const Board b = rows_board({"r0#O$$ox", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx"});
  // The slime is counted here and again by count_slime.
  EXPECT_EQ(b.count_obstacles(), 5);  // ice, slime, crate, stone, cracked stone
  EXPECT_EQ(b.count_slime(), 1);
  EXPECT_EQ(b.count_treasures(), 2);
}

TEST(Board, swapping_cells_keeps_each_pieces_cell_in_step) {
  Board b = rows_board({"RSxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx"});
  const PieceId r = b.at({0, 0}).id;
  // The id travels with the piece, while grid_x is rewritten to the column it lands in.
  b.swap_pieces({0, 0}, {1, 0});
  EXPECT_EQ(b.at({1, 0}).id, r);
  EXPECT_EQ(b.at({1, 0}).grid_x, 1);
  EXPECT_EQ(b.at({0, 0}).grid_x, 0);
  EXPECT_EQ(b.gem_at(0, 0), 1);
}

TEST(Board, portal_pairs_drop_bad_and_repeated_columns) {
  Board b;
  // {6, 2} reuses column 6, {3, 3} joins a column to itself, and -1 and 9 lie outside columns 0 to
  // 7. A dropped pair does not reserve its columns, so {2, 5} still gets column 2.
  b.set_portals({{1, 6}, {6, 2}, {3, 3}, {-1, 4}, {2, 9}, {2, 5}});
  EXPECT_EQ(b.portal_pairs(), (std::vector<PortalPair>{{1, 6}, {2, 5}}));
  EXPECT_EQ(b.partner_of(1), 6);
  EXPECT_EQ(b.partner_of(6), 1);
  EXPECT_EQ(b.partner_of(5), 2);
  // A column without a portal is its own partner.
  EXPECT_EQ(b.partner_of(0), 0);
}

TEST(Board, pieces_get_fresh_ids_after_a_clear) {
  Board b;
  const PieceId first = b.create_piece({0, 0}, 1, Special::NONE).id;
  b.clear();
  // Presenter cues name pieces by id, so a repeated id could be confused with a piece from before
  // the clear.
  EXPECT_NE(b.create_piece({0, 0}, 1, Special::NONE).id, first);
}

}  // namespace
}  // namespace vx
