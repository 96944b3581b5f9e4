// Match finding: every shape, the special each group leaves and where it goes.
#include "game/board/match_finder.h"

#include "tests/game/board/board_test_support.h"

#include <gtest/gtest.h>

#include <tuple>

namespace vx {
namespace {

using testing::rows_board;

// Compared by position with what find_all_matches returns, so a case must list its groups in the
// finder's order: row runs, then column runs, then squares.
struct Expected {
  // Distinct cells, with a crossing cell counted once: a run of five crossing a run of three gives
  // 5 + 3 - 1 = 7.
  int count;
  MatchShape shape;
  // A plain run of four leaves a rocket that takes the run's own direction. A crossing leaves a
  // lightning unless one of its runs has five cells: four crossing three expects LIGHTNING, five
  // crossing three expects RAINBOW.
  Special special;
  // For runs and crossings this is the cell at index count / 2 of the group's list, which starts
  // at a row's right end or a column's lowest cell. A row of six over x 1 to 6 lists 6, 5, 4, 3,
  // so index 3 gives x = 3. In a crossing the index can pass the end of the row: seven cells
  // around a row of three give index 3, the first cell taken from a column.
  Cell anchor;
};

struct Case {
  const char* name;
  std::vector<std::string> rows;
  std::vector<Expected> groups;
  // Each entry is x, y and the special. A rainbow or lightning added this way still counts as its
  // colour, while a rocket on the same letter takes the cell out of the run. The empty default
  // lets the other cases leave the field out.
  std::vector<std::tuple<int, int, Special>> specials = {};  // laid on the coloured pieces first
};

// 'x' pieces have no colour and never match, so only the letters of a case can form groups.
const std::vector<Case> CASES = {
    {"row_of_three_leaves_nothing",
     {"RRRxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx"},
     {{3, MatchShape::LINE, Special::NONE, {1, 0}}}},
    {"row_of_four_puts_its_rocket_in_column_three",
     {"xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxSSSSxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx"},
     {{4, MatchShape::LINE, Special::ROCKET_H, {3, 4}}}},
    {"row_of_five_puts_its_rainbow_in_the_middle",
     {"xxxxxxxx", "xxxxxxxx", "EEEEExxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx"},
     {{5, MatchShape::LINE, Special::RAINBOW, {2, 2}}}},
    {"row_of_six_puts_its_rainbow_two_right_of_its_left_end",
     {"xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xGGGGGGx", "xxxxxxxx"},
     {{6, MatchShape::LINE, Special::RAINBOW, {3, 6}}}},
    {"row_of_eight_puts_its_rainbow_fifth_from_the_right",
     {"xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "AAAAAAAA"},
     {{8, MatchShape::LINE, Special::RAINBOW, {3, 7}}}},
    {"column_of_four_puts_its_rocket_in_row_three",
     {"xxxxxxxx", "xxxxxxxx", "xxxTxxxx", "xxxTxxxx", "xxxTxxxx", "xxxTxxxx", "xxxxxxxx", "xxxxxxxx"},
     {{4, MatchShape::LINE, Special::ROCKET_V, {3, 3}}}},
    {"square_puts_its_bomb_on_its_lower_left_cell",
     {"xxxxxxxx", "xxxxxxxx", "xxRRxxxx", "xxRRxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx"},
     {{4, MatchShape::SQUARE, Special::BOMB, {2, 3}}}},
    {"l_anchors_at_the_row_runs_left_end",
     {"xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxSxxx", "xxxxSxxx", "xxSSSxxx", "xxxxxxxx", "xxxxxxxx"},
     {{5, MatchShape::T, Special::LIGHTNING, {2, 5}}}},
    {"t_anchors_at_the_row_runs_left_end",
     {"xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxEEExxx", "xxxExxxx", "xxxExxxx", "xxxxxxxx", "xxxxxxxx"},
     {{5, MatchShape::T, Special::LIGHTNING, {2, 3}}}},
    {"run_of_five_crossing_three_makes_a_rainbow_of_seven",
     {"xxxxxxxx", "xxGxxxxx", "xxGxxxxx", "GGGGGxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx"},
     {{7, MatchShape::T, Special::RAINBOW, {1, 3}}}},
    {"run_of_four_crossing_three_makes_a_lightning_of_six",
     {"xxxxxxxx", "xxxxxxxx", "xAxxxxxx", "xAxxxxxx", "AAAAxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx"},
     {{6, MatchShape::T, Special::LIGHTNING, {0, 4}}}},
    {"square_beside_a_run_gives_way_to_it",
     {"xxxxxxxx", "xxxxxxxx", "xxRRRxxx", "xxRRxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx"},
     {{3, MatchShape::LINE, Special::NONE, {3, 2}}}},
    {"column_joining_two_rows_joins_the_upper_one_only",
     {"TTTxxxxx", "xxTxxxxx", "TTTxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx"},
     {{5, MatchShape::T, Special::LIGHTNING, {0, 0}}, {3, MatchShape::LINE, Special::NONE, {1, 2}}}},
    {"row_crossing_two_columns_holds_all_three_runs",
     {"xxxxxxxx", "xxxxxxxx", "xSxSxxxx", "xSSSxxxx", "xSxSxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx"},
     {{7, MatchShape::T, Special::LIGHTNING, {1, 4}}}},
    {"squares_touching_at_a_corner_are_both_found",
     {"xxxxxxxx", "xRRxxxxx", "xRRxxxxx", "xxxRRxxx", "xxxRRxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx"},
     {{4, MatchShape::SQUARE, Special::BOMB, {1, 2}}, {4, MatchShape::SQUARE, Special::BOMB, {3, 4}}}},
    {"groups_come_as_rows_then_columns_then_squares",
     {"EExxxxxx", "EExxxxxG", "xxxxxxxG", "xxxxxxxG", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "SSSxxxxx"},
     {{3, MatchShape::LINE, Special::NONE, {1, 7}},
      {3, MatchShape::LINE, Special::NONE, {7, 2}},
      {4, MatchShape::SQUARE, Special::BOMB, {0, 1}}}},
    {"two_runs_in_a_row_and_two_in_a_column_come_in_walking_order",
     {"RRRxSSSx", "xxxxxxxE", "xxxxxxxE", "xxxxxxxE", "xxxxxxxx", "xxxxxxxG", "xxxxxxxG", "xxxxxxxG"},
     {{3, MatchShape::LINE, Special::NONE, {1, 0}},
      {3, MatchShape::LINE, Special::NONE, {5, 0}},
      {3, MatchShape::LINE, Special::NONE, {7, 2}},
      {3, MatchShape::LINE, Special::NONE, {7, 6}}}},
    {"rocket_in_the_middle_breaks_the_run",
     {"R-Rxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx"},
     {}},
    {"bomb_in_the_middle_breaks_the_run",
     {"R*Rxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx"},
     {}},
    {"crate_in_the_middle_breaks_the_run",
     {"R#Rxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx"},
     {}},
    {"empty_cell_in_the_middle_breaks_the_run",
     {"R.Rxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx"},
     {}},
    {"rainbow_of_the_colour_counts_in_the_run",
     {"RRRxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx"},
     {{3, MatchShape::LINE, Special::NONE, {1, 0}}},
     {{1, 0, Special::RAINBOW}}},
    {"lightning_of_the_colour_counts_in_a_square",
     {"xxxxxxxx", "RRxxxxxx", "RRxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx"},
     {{4, MatchShape::SQUARE, Special::BOMB, {0, 2}}},
     {{0, 1, Special::LIGHTNING}}},
    {"rocket_of_the_colour_does_not_count",
     {"RRRxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx"},
     {},
     {{1, 0, Special::ROCKET_V}}},
    {"covered_pieces_match",
     {"r0Rxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx"},
     {{3, MatchShape::LINE, Special::NONE, {1, 0}}}},
};

TEST(MatchFinder, finds_every_shape_with_its_special_and_anchor) {
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    Board b = rows_board(c.rows);
    // The rows give a special character no colour, so a coloured special has to be made in two
    // steps: the letter first, then the special on top.
    for (const auto& [x, y, s] : c.specials) b.at({x, y}).set_special(s);
    const MatchList groups = find_all_matches(b);
    // The loop below indexes c.groups with the finder's positions, so a size mismatch has to stop
    // here. ASSERT leaves the whole test, which means the cases after a failing one do not run.
    ASSERT_EQ(groups.size(), c.groups.size());
    for (std::size_t i = 0; i < groups.size(); ++i) {
      // Nested inside the case's trace, so a failure reports both the case name and the group's
      // position.
      SCOPED_TRACE(i);
      const MatchGroup& g = groups[i];
      EXPECT_EQ(g.count, c.groups[i].count);
      // Ties the count to the list itself, which would differ if a crossing cell were stored twice
      // but counted once.
      EXPECT_EQ(g.count, static_cast<int>(g.cells.size()));
      EXPECT_EQ(g.shape, c.groups[i].shape);
      EXPECT_EQ(g.special(), c.groups[i].special);
      EXPECT_EQ(g.anchor(), c.groups[i].anchor);
    }
    // The yes-or-no query must agree with the full search on the same board, including the cases
    // that expect no group at all.
    EXPECT_EQ(has_any_match(b), !c.groups.empty());
  }
}

// This order matters beyond the list, because the anchor expected for the same L in the table,
// (2,5), is the cell at index 2 here.
TEST(MatchFinder, lists_a_crossing_as_the_row_from_its_right_end_then_the_column_from_below) {
  const Board b = rows_board(
      {"xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxSxxx", "xxxxSxxx", "xxSSSxxx", "xxxxxxxx", "xxxxxxxx"});
  const MatchList groups = find_all_matches(b);
  ASSERT_EQ(groups.size(), 1u);
  const std::vector<Cell> cells(groups[0].cells.begin(), groups[0].cells.end());
  // The shared cell (4,5) appears once, as the row's right end, so the column's part begins one
  // cell higher at (4,4).
  EXPECT_EQ(cells, (std::vector<Cell>{{4, 5}, {3, 5}, {2, 5}, {4, 4}, {4, 3}}));
  // A crossing keeps the direction of its row, although a vertical run is part of the group too.
  EXPECT_EQ(groups[0].dir, MatchDir::H);
  // Only the row's own cells are counted here, not the five of the whole group.
  EXPECT_EQ(groups[0].line_count, 3);
}

// The counterpart of the crossing above: with no row of three through any of its cells, the column
// forms its own group and keeps direction V.
TEST(MatchFinder, a_column_run_that_no_row_absorbs_stays_vertical) {
  const Board b = rows_board(
      {"xxxxxxxx", "xxxxxxTx", "xxxxxxTx", "xxxxxxTx", "xxxxxxTx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx"});
  const MatchList groups = find_all_matches(b);
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].dir, MatchDir::V);
  EXPECT_EQ(groups[0].cells[0], (Cell{6, 4}));  // from the lowest cell up
}

TEST(MatchFinder, the_line_test_sees_runs_through_a_cell_only) {
  const Board b = rows_board(
      {"RRxRxxxx", "xxxxxxxx", "xxSSxxxx", "xxSSxxxx", "xxxxxxxx", "xxxxxxxx", "xxxExxxx", "xxEEExxx"});
  // The line test reads this colour grid instead of the board, so one grid serves all four
  // queries.
  const ColourGrid colours = matching_colours(b);
  EXPECT_FALSE(has_match_at(colours, {1, 0}));  // broken by the '?'
  // Each cell of the square has just one neighbour of its colour in its row and one in its column,
  // so both runs stop at two.
  EXPECT_FALSE(has_match_at(colours, {2, 2}));  // a square is no line
  // The cell is the right end of its run, so the test has to count towards the left as well and
  // not only from a run's start.
  EXPECT_TRUE(has_match_at(colours, {4, 7}));
  // The cell below belongs to a row of three, but that run does not pass through this one.
  EXPECT_FALSE(has_match_at(colours, {3, 6}));  // only two down
}

}  // namespace
}  // namespace vx
