// Swap tests, the move test and both shuffles, with their draws counted on a scripted generator.
#include "game/board/board_moves.h"

#include "game/board/board_setup.h"
#include "game/board/match_finder.h"
#include "tests/game/board/board_test_support.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

namespace vx {
namespace {

using testing::rows_board;

TEST(BoardMoves, swaps_are_checked_before_anything_moves) {
  const Board b = rows_board({"EGAEGAEG", "AEGAEGAE", "GAE#AEGA", "EGA.GAEG", "AEGAEGAE", "GAEGAEGA", "EGAEGAEG", "AEGAEGAE"});
  struct Case {
    const char* name;
    int x, y, dx, dy;
    SwapRefusal expected;
  };
  const Case cases[] = {
      {"right_step", 0, 0, 1, 0, SwapRefusal::NONE},
      {"up_step", 0, 1, 0, -1, SwapRefusal::NONE},
      {"diagonal", 0, 0, 1, 1, SwapRefusal::NOT_A_STEP},
      {"no_step", 0, 0, 0, 0, SwapRefusal::NOT_A_STEP},
      {"two_cells", 0, 0, 2, 0, SwapRefusal::NOT_A_STEP},
      {"huge_step", 0, 0, INT_MIN, 0, SwapRefusal::NOT_A_STEP},
      {"off_the_left", 0, 0, -1, 0, SwapRefusal::OFF_BOARD},
      {"off_the_bottom", 4, 7, 0, 1, SwapRefusal::OFF_BOARD},
      {"far_away", INT_MAX, 3, 1, 0, SwapRefusal::OFF_BOARD},
      {"far_negative", INT_MIN, 3, 1, 0, SwapRefusal::OFF_BOARD},
      {"into_a_crate", 2, 2, 1, 0, SwapRefusal::NOT_SWAPPABLE},
      {"into_an_empty_cell", 3, 2, 0, 1, SwapRefusal::NOT_SWAPPABLE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(check_swap(b, c.x, c.y, c.dx, c.dy), c.expected);
  }
}

TEST(BoardMoves, a_swap_is_playable_when_it_leaves_any_group_on_the_board) {
  // Filler without moves, plus a square that the swap of (1,1) with (2,1) completes.
  std::vector<std::string> rows = testing::filler_rows();
  rows[0].replace(0, 3, "RR#");
  rows[1].replace(0, 3, "RSR");
  rows[2].replace(0, 2, "##");
  Board b = rows_board(rows);
  const Board before = b;
  EXPECT_TRUE(is_swap_playable(b, 1, 1, 1, 0));
  EXPECT_FALSE(would_match_after_swap(b, {1, 1}, {2, 1}));  // the line test does not see squares
  EXPECT_FALSE(is_swap_playable(b, 5, 5, 1, 0));
  EXPECT_FALSE(is_swap_playable(b, 0, 0, 1, 1));
  EXPECT_EQ(b, before);  // nothing was moved
  b.at({6, 6}).set_special(Special::ROCKET_H);
  EXPECT_TRUE(is_swap_playable(b, 6, 6, 0, 1));  // a rocket always fires
}

TEST(BoardMoves, any_special_counts_as_a_move) {
  Board b = rows_board(testing::filler_rows());
  EXPECT_FALSE(has_available_move(b));
  b.at({6, 6}).set_special(Special::BOMB);
  EXPECT_TRUE(has_available_move(b));
  b.at({6, 6}).set_obstacle(Obstacle::ICE);  // covered, still a move
  EXPECT_TRUE(has_available_move(b));
}

TEST(BoardMoves, a_standing_group_makes_every_swap_playable) {
  std::vector<std::string> rows = testing::filler_rows();
  rows[7].replace(0, 2, "TT");
  rows[6].replace(0, 2, "TT");
  const Board b = rows_board(rows);
  EXPECT_TRUE(is_swap_playable(b, 5, 2, 0, 1));
}

TEST(BoardMoves, the_move_test_finds_a_line_through_either_cell) {
  std::vector<std::string> rows = testing::filler_rows();
  rows[3].replace(4, 4, "RRSR");  // swapping (6,3) with (7,3) lines up R R R
  const Board b = rows_board(rows);
  EXPECT_TRUE(would_match_after_swap(b, {6, 3}, {7, 3}));
  EXPECT_TRUE(has_available_move(b));
  EXPECT_FALSE(has_available_move(rows_board(testing::filler_rows())));
}

// Random boards near the edge of each answer: the move-free filler with a few cells changed, or three
// to six colours at random, each with a few specials, covers, blockers and holes. The board's quick
// tests must agree with a plain cell-by-cell reading of them.
Board random_board(eng::Pcg32& pcg) {
  Board b;
  const bool near_filler = pcg.next() % 2 == 0;
  const std::uint32_t colours = 3 + pcg.next() % 4;
  const std::uint32_t odd_cells = near_filler ? 1 + pcg.next() % 4 : 100;  // in 100, per cell
  for (int i = 0; i < Board::CELL_COUNT; ++i) {
    const Cell c = Board::cell_of(i);
    const int filler = 2 + (c.x + 2 * c.y) % 3;  // EMERALD, GOLD, AMETHYST: testing::filler
    if (pcg.next() % 100 >= odd_cells) {
      b.create_piece(c, filler, Special::NONE);
      continue;
    }
    const std::uint32_t roll = pcg.next() % 100;
    if (roll < 5) continue;  // a hole
    Piece& p = b.create_piece(c, static_cast<int>(pcg.next() % colours), Special::NONE);
    if (roll < 10) p.set_obstacle(Obstacle::CRATE);
    else if (roll < 13) p.set_obstacle(Obstacle::TREASURE);
    else if (roll < 18) p.set_obstacle(Obstacle::ICE);
    else if (roll < 20) p.set_special(static_cast<Special>(1 + pcg.next() % 5));
  }
  return b;
}

bool reference_any_match(const Board& b) {
  for (int x = 0; x < Board::WIDTH; ++x)
    for (int y = 0; y < Board::HEIGHT; ++y) {
      const int c = b.gem_at(x, y);
      if (c < 0) continue;
      if (b.gem_at(x + 1, y) == c && b.gem_at(x + 2, y) == c) return true;
      if (b.gem_at(x, y + 1) == c && b.gem_at(x, y + 2) == c) return true;
      if (b.gem_at(x + 1, y) == c && b.gem_at(x, y + 1) == c && b.gem_at(x + 1, y + 1) == c) return true;
    }
  return false;
}

bool reference_has_move(const Board& b) {
  for (int x = 0; x < Board::WIDTH; ++x)
    for (int y = 0; y < Board::HEIGHT; ++y) {
      const Piece* p = b.piece_at(x, y);
      if (p && !p->is_blocker() && p->has_special()) return true;
      if (x + 1 < Board::WIDTH && would_match_after_swap(b, {x, y}, {x + 1, y})) return true;
      if (y + 1 < Board::HEIGHT && would_match_after_swap(b, {x, y}, {x, y + 1})) return true;
    }
  return false;
}

TEST(BoardMoves, the_quick_tests_agree_with_a_cell_by_cell_reading) {
  eng::Pcg32 pcg(2024);
  int with_match = 0, with_move = 0, stuck = 0;
  for (int n = 0; n < 3000; ++n) {
    const Board b = random_board(pcg);
    const bool any = reference_any_match(b);
    const bool move = reference_has_move(b);
    ASSERT_EQ(has_any_match(b), any) << n;
    ASSERT_EQ(find_all_matches(b).empty(), !any) << n;
    ASSERT_EQ(has_available_move(b), move) << n;
    with_match += any;
    with_move += move;
    stuck += !move;
  }
  // The boards exercise both answers of each test.
  EXPECT_GT(with_match, 100);
  EXPECT_GT(3000 - with_match, 100);
  EXPECT_GT(with_move, 100);
  EXPECT_GT(stuck, 10);
}

TEST(BoardMoves, the_no_move_shuffle_keeps_specials_covers_and_blockers_and_redistributes_colours) {
  Board b;
  Pcg32BoardRng rng(7);
  NullBoardPresenter cues;
  fill_board(b, rng, cues);
  b.at({0, 0}).set_obstacle(Obstacle::CRATE);
  b.at({1, 0}).set_obstacle(Obstacle::STONE);
  b.at({2, 0}).set_obstacle(Obstacle::ICE);
  b.at({3, 0}).set_obstacle(Obstacle::SLIME);
  b.at({5, 5}).set_special(Special::BOMB);
  std::array<int, PieceTypes::GEM_COUNT> before{};
  for (int i = 0; i < Board::CELL_COUNT; ++i)
    if (PieceTypes::is_gem(b.at(Board::cell_of(i)).gem)) ++before[static_cast<std::size_t>(b.at(Board::cell_of(i)).gem)];
  shuffle_colours(b, rng, cues);
  EXPECT_TRUE(is_settled(b));
  std::array<int, PieceTypes::GEM_COUNT> after{};
  for (int i = 0; i < Board::CELL_COUNT; ++i)
    if (PieceTypes::is_gem(b.at(Board::cell_of(i)).gem)) ++after[static_cast<std::size_t>(b.at(Board::cell_of(i)).gem)];
  EXPECT_EQ(after, before);
  EXPECT_EQ(b.at({0, 0}).obstacle, Obstacle::CRATE);
  EXPECT_EQ(b.at({1, 0}).obstacle, Obstacle::STONE);
  EXPECT_EQ(b.at({2, 0}).obstacle, Obstacle::ICE);
  EXPECT_EQ(b.at({3, 0}).obstacle, Obstacle::SLIME);
  EXPECT_EQ(b.at({5, 5}).special, Special::BOMB);
}

TEST(BoardMoves, shuffles_draw_in_the_counts_their_rules_state) {
  // Four rubies in a row among crates. Every draw of the script answers 0 (RUBY), so nothing settles:
  //   no-move shuffle: 30 attempts × 3 draws (4 colours)                                   =   90
  //   instant shuffle: 25 passes × (2 + 2 + 21 + 21) (a ruby is bad right of two rubies)    = 1150
  //   last resort, row 2: 8 crates freed, (2 + 2 + 6 × 21)                                  =  130
  // after which row 2 has a move and nothing more is drawn.
  const Board crates = rows_board({"RRRR####", "########", "########", "########", "########", "########", "########", "########"});
  Board b = crates;
  testing::ScriptedRng rng;
  NullBoardPresenter cues;
  shuffle_colours(b, rng, cues);
  EXPECT_EQ(rng.draws, 90 + 1150 + 130);
  EXPECT_EQ(testing::rows_of(b)[2], "RRRRRRRR");
  EXPECT_EQ(testing::rows_of(b)[1], "########");
  EXPECT_TRUE(has_available_move(b));
}

TEST(BoardMoves, a_board_still_stuck_after_the_last_resort_is_freed_further) {
  // Chests fill row 2, so the last resort frees nothing; the rest of the crates are freed instead.
  const Board b0 = rows_board({"R#######", "########", "$$$$$$$$", "########", "########", "########", "########", "#######S"});
  Board b = b0;
  Pcg32BoardRng rng(3);
  NullBoardPresenter cues;
  EXPECT_TRUE(shuffle_grid_instant(b, rng, cues));
  EXPECT_TRUE(has_available_move(b));
  EXPECT_EQ(b.count_treasures(), 8);
  EXPECT_EQ(b.count_obstacles(), 0);
}

TEST(BoardSetup, a_safe_colour_discards_one_draw_and_redraws_bad_colours) {
  Board b = rows_board({"RR......", "S.......", "S.......", "........", "........", "........", "........", "........"});
  {
    testing::ScriptedRng rng({3, 4});
    EXPECT_EQ(random_safe_gem(b, {0, 0}, rng), 4);
    EXPECT_EQ(rng.draws, 2);
  }
  {
    // At (2, 0) RUBY is bad (two rubies to the left); at (0, 3) SAPPHIRE is bad (two above).
    testing::ScriptedRng rng({9, 0, 0, 2});
    EXPECT_EQ(random_safe_gem(b, {2, 0}, rng), 2);
    EXPECT_EQ(rng.draws, 4);
    testing::ScriptedRng rng2({9, 1, 0});
    EXPECT_EQ(random_safe_gem(b, {0, 3}, rng2), 0);
  }
  {
    testing::ScriptedRng rng({}, 0);  // only rubies: all 20 are bad, and the 20th is taken
    EXPECT_EQ(random_safe_gem(b, {2, 0}, rng), 0);
    EXPECT_EQ(rng.draws, 21);
  }
}

TEST(BoardSetup, a_seeded_board_has_no_line_a_move_and_the_same_pieces_every_time) {
  for (std::uint64_t seed : {1ull, 42ull, 0xffffffffffffffffull, 123456789012345ull}) {
    SCOPED_TRACE(seed);
    Board a, b;
    a.set_portals({{1, 6}});
    Pcg32BoardRng ra(seed), rb(seed);
    NullBoardPresenter cues;
    fill_board(a, ra, cues);
    fill_board(b, rb, cues);
    EXPECT_EQ(testing::rows_of(a), testing::rows_of(b));
    EXPECT_TRUE(has_available_move(a));
    for (const MatchGroup& g : find_all_matches(a)) EXPECT_EQ(g.shape, MatchShape::SQUARE);
    EXPECT_EQ(a.portal_pairs().size(), 1u);
  }
}

}  // namespace
}  // namespace vx
