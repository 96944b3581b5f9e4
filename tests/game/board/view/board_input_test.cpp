// The board's pointer rules and idle hint, headless: a board node on a manual clock, a recorder of
// highlights, and the board's signals written down as short lines.
#include "game/board/view/board_input.h"

#include "engine/core/clock.h"
#include "game/board/board_manager.h"
#include "tests/game/board/board_test_support.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace vx {
namespace {

using eng::PointerPhase;
using eng::Vec2;
using testing::filler_rows;
using testing::rows_board;

class LitCells final : public BoardHighlighter {
public:
  void set_highlight(Cell c, bool on) override {
    if (on) {
      cells.insert({c.x, c.y});
    } else {
      cells.erase({c.x, c.y});
    }
  }
  void hammer_mode_changed() override { ++hammer_changes; }
  std::set<std::pair<int, int>> cells;
  int hammer_changes = 0;
};

// Filler with one move: swapping (2,0) with (3,0) lines up three rubies in row 0.
std::vector<std::string> one_move_rows() {
  std::vector<std::string> rows = filler_rows();
  rows[0][0] = 'R';
  rows[0][1] = 'R';
  rows[0][3] = 'R';
  return rows;
}

class BoardInputTest : public ::testing::Test {
protected:
  void SetUp() override {
    load(filler_rows());
    board.accept_input = true;
    board.player_swiped.connect([this](int x, int y, Cell d) {
      events.push_back("swipe " + cell_text(x, y) + " " + cell_text(d.x, d.y));
    });
    board.hammer_smashed.connect([this](int x, int y) { events.push_back("smash " + cell_text(x, y)); });
    board.piece_selected_feedback.connect([this] { events.push_back("feedback"); });
  }

  void load(const std::vector<std::string>& rows) { ASSERT_TRUE(board.load_board(rows_board(rows))); }
  static std::string cell_text(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
  Vec2 at(int x, int y) const { return board.cell_to_pos(x, y); }
  void press(Vec2 p) { input.handle_pointer(PointerPhase::PRESS, p); }
  void move(Vec2 p) { input.handle_pointer(PointerPhase::MOTION, p); }
  void release(Vec2 p) { input.handle_pointer(PointerPhase::RELEASE, p); }
  void tap(int x, int y) {
    press(at(x, y));
    release(at(x, y));
  }
  void idle(double seconds, double step = 0.1) {
    for (double t = 0.0; t < seconds - 1e-9; t += step) input.process(step);
  }
  std::set<std::pair<int, int>> lit_set(std::initializer_list<std::pair<int, int>> c) { return c; }

  eng::ManualClock clock;
  BoardManager board{clock};
  LitCells lit;
  BoardInput input{board, lit};
  std::vector<std::string> events;
};

TEST_F(BoardInputTest, a_drag_swipes_along_its_larger_axis_as_soon_as_it_reaches_the_threshold) {
  struct Case {
    const char* name;
    int x, y;
    Vec2 offset;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"right at exactly 14", 3, 3, {14.0f, 0.0f}, {"feedback", "swipe 3,3 1,0"}},
      {"left", 3, 3, {-20.0f, 3.0f}, {"feedback", "swipe 3,3 -1,0"}},
      {"up", 3, 3, {2.0f, -30.0f}, {"feedback", "swipe 3,3 0,-1"}},
      {"a diagonal tie goes vertical", 3, 3, {10.0f, 10.0f}, {"feedback", "swipe 3,3 0,1"}},
      {"13.9 is not yet a swipe", 3, 3, {13.9f, 0.0f}, {"feedback"}},
      {"off the left edge is still sent", 0, 5, {-30.0f, 0.0f}, {"feedback", "swipe 0,5 -1,0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    press(at(c.x, c.y));
    move(at(c.x, c.y) + c.offset);
    EXPECT_EQ(events, c.expected);
    if (c.expected.size() == 1) {
      // Not a swipe: its release is a tap, which selects the piece.
      release(at(c.x, c.y) + c.offset);
      EXPECT_EQ(events, c.expected);
      EXPECT_EQ(input.tap_selected_cell(), (Cell{c.x, c.y}));
    } else {
      // Further motion of the same touch never swipes again, nor does its release.
      move(at(c.x, c.y) + c.offset * 3.0f);
      release(at(c.x, c.y) + c.offset * 3.0f);
      EXPECT_EQ(events, c.expected);
      EXPECT_TRUE(lit.cells.empty());
      EXPECT_EQ(input.tap_selected_cell(), BoardInput::NO_CELL);
    }
    input.clear_tap_selection();
  }
}

TEST_F(BoardInputTest, a_short_drag_counts_as_a_tap_and_a_long_release_without_motion_swipes) {
  press(at(4, 4));
  EXPECT_EQ(lit.cells, lit_set({{4, 4}}));  // the pressed piece is highlighted at once
  move(at(4, 4) + Vec2{13.9f, 0.0f});
  release(at(4, 4) + Vec2{13.9f, 0.0f});
  EXPECT_EQ(events, (std::vector<std::string>{"feedback"}));
  EXPECT_EQ(input.tap_selected_cell(), (Cell{4, 4}));
  EXPECT_EQ(lit.cells, lit_set({{4, 4}}));  // the tapped piece stays lit

  input.clear_tap_selection();
  events.clear();
  press(at(2, 2));
  release(at(2, 2) + Vec2{0.0f, -15.0f});  // no motion came in between
  EXPECT_EQ(events, (std::vector<std::string>{"feedback", "swipe 2,2 0,-1"}));
  EXPECT_EQ(input.tap_selected_cell(), BoardInput::NO_CELL);
  EXPECT_TRUE(lit.cells.empty());
}

TEST_F(BoardInputTest, tap_then_tap_swaps_with_a_neighbour_toggles_itself_and_moves_on_otherwise) {
  // A, then its right neighbour: one swipe from A to the right at the second press (which starts
  // no touch of its own, so gives no feedback), and no selection left.
  tap(3, 3);
  tap(4, 3);
  EXPECT_EQ(events, (std::vector<std::string>{"feedback", "swipe 3,3 1,0"}));
  EXPECT_EQ(input.tap_selected_cell(), BoardInput::NO_CELL);
  EXPECT_FALSE(input.is_dragging());
  EXPECT_TRUE(lit.cells.empty());

  // A, then the neighbour above: the step points up.
  events.clear();
  tap(3, 3);
  tap(3, 2);
  EXPECT_EQ(events, (std::vector<std::string>{"feedback", "swipe 3,3 0,-1"}));

  // A twice: no swipe and no selection.
  events.clear();
  tap(5, 5);
  tap(5, 5);
  EXPECT_EQ(events, (std::vector<std::string>{"feedback", "feedback"}));
  EXPECT_EQ(input.tap_selected_cell(), BoardInput::NO_CELL);
  EXPECT_TRUE(lit.cells.empty());

  // A, then a cell two columns away: that cell becomes the selection once released.
  events.clear();
  tap(1, 6);
  press(at(3, 6));
  EXPECT_EQ(input.tap_selected_cell(), BoardInput::NO_CELL);
  release(at(3, 6));
  EXPECT_EQ(input.tap_selected_cell(), (Cell{3, 6}));
  EXPECT_EQ(lit.cells, lit_set({{3, 6}}));
  EXPECT_EQ(events, (std::vector<std::string>{"feedback", "feedback"}));

  // A diagonal neighbour is not a neighbour.
  events.clear();
  tap(4, 7);
  EXPECT_EQ(input.tap_selected_cell(), (Cell{4, 7}));
  EXPECT_EQ(events, (std::vector<std::string>{"feedback"}));
}

TEST_F(BoardInputTest, a_press_on_a_blocker_or_off_the_grid_drops_the_selection_without_feedback) {
  std::vector<std::string> rows = filler_rows();
  rows[2][2] = '#';
  rows[2][5] = 'O';
  load(rows);
  struct Case {
    const char* name;
    Vec2 where;
  };
  const Case cases[] = {
      {"crate", at(2, 2)},
      {"stone", at(5, 2)},
      {"off the grid", at(-3, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tap(0, 0);
    events.clear();
    press(c.where);
    release(c.where);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(input.tap_selected_cell(), BoardInput::NO_CELL);
    EXPECT_TRUE(lit.cells.empty());
  }
}

TEST_F(BoardInputTest, target_pick_mode_takes_any_piece_but_a_chest_and_stays_armed_otherwise) {
  std::vector<std::string> rows = filler_rows();
  rows[1][1] = '#';
  rows[1][2] = 'O';
  rows[1][3] = '$';
  rows[1][4] = 'r';
  load(rows);
  struct Case {
    const char* name;
    Vec2 where;
    std::vector<std::string> expected;
    bool still_armed;
  };
  const Case cases[] = {
      {"crate", at(1, 1), {"smash 1,1"}, false},
      {"stone", at(2, 1), {"smash 2,1"}, false},
      {"iced gem", at(4, 1), {"smash 4,1"}, false},
      {"plain gem", at(6, 6), {"smash 6,6"}, false},
      {"chest", at(3, 1), {}, true},
      {"off the grid", at(9, 1), {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    board.hammer_mode = true;
    const int changes = lit.hammer_changes;
    press(c.where);
    release(c.where);
    EXPECT_EQ(events, c.expected);  // never any feedback or selection
    EXPECT_EQ(board.hammer_mode, c.still_armed);
    EXPECT_EQ(lit.hammer_changes, changes + (c.still_armed ? 0 : 1));
    EXPECT_EQ(input.tap_selected_cell(), BoardInput::NO_CELL);
    EXPECT_TRUE(lit.cells.empty());
  }
}

TEST_F(BoardInputTest, input_is_ignored_while_switched_off_or_while_the_board_is_busy) {
  struct Case {
    const char* name;
    bool accept;
    bool locked;
  };
  const Case cases[] = {{"input off", false, false}, {"board locked", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    board.accept_input = c.accept;
    board.input_locked = c.locked;
    press(at(3, 3));
    move(at(3, 3) + Vec2{40.0f, 0.0f});
    release(at(3, 3) + Vec2{40.0f, 0.0f});
    tap(3, 3);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(lit.cells.empty());
    EXPECT_EQ(input.tap_selected_cell(), BoardInput::NO_CELL);
  }
  // And a chain in progress makes the board busy too: a swipe that starts one ends further input.
  board.accept_input = true;
  board.input_locked = false;
  load(one_move_rows());
  board.player_swiped.connect([this](int x, int y, Cell d) { board.try_swap(x, y, d); });
  press(at(2, 0));
  move(at(2, 0) + Vec2{20.0f, 0.0f});
  ASSERT_TRUE(board.is_busy());
  events.clear();
  tap(6, 6);
  EXPECT_TRUE(events.empty());
}

TEST_F(BoardInputTest, a_touch_cut_short_by_input_switched_off_lets_go_of_its_piece_at_the_next_press) {
  press(at(1, 1));
  board.accept_input = false;  // the turn ends under the finger: the release is ignored
  release(at(1, 1));
  EXPECT_EQ(lit.cells, lit_set({{1, 1}}));
  board.accept_input = true;
  tap(5, 5);
  EXPECT_EQ(lit.cells, lit_set({{5, 5}}));
  EXPECT_EQ(input.tap_selected_cell(), (Cell{5, 5}));
  // And a reset (the board rebuilt) lets go of everything.
  input.show_move_hint();
  press(at(2, 2));
  input.reset();
  EXPECT_TRUE(lit.cells.empty());
  EXPECT_EQ(input.tap_selected_cell(), BoardInput::NO_CELL);
  EXPECT_FALSE(input.is_dragging());
}

TEST_F(BoardInputTest, the_idle_hint_comes_after_four_seconds_and_shows_the_first_pair_in_scan_order) {
  std::vector<std::string> rows = one_move_rows();
  // A later, bigger move (four in a column) does not outrank the first one found.
  rows[3][7] = 'T';
  rows[4][7] = 'T';
  rows[5][6] = 'T';
  rows[6][7] = 'T';
  load(rows);
  EXPECT_EQ(input.find_first_hint_pair(), (std::vector<Cell>{{2, 0}, {3, 0}}));
  idle(3.9);
  EXPECT_TRUE(input.hint_cells().empty());
  idle(0.1);
  EXPECT_EQ(input.hint_cells(), (std::vector<Cell>{{2, 0}, {3, 0}}));
  EXPECT_EQ(lit.cells, lit_set({{2, 0}, {3, 0}}));

  // A press clears the hint and starts the wait again.
  press(at(6, 6));
  release(at(6, 6));
  EXPECT_TRUE(input.hint_cells().empty());
  EXPECT_EQ(lit.cells, lit_set({{6, 6}}));
  input.clear_tap_selection();
  idle(3.9);
  EXPECT_TRUE(input.hint_cells().empty());
  idle(0.1);
  EXPECT_FALSE(input.hint_cells().empty());

  // Input switched off clears it, and the wait starts from there when it is switched on again.
  board.accept_input = false;
  idle(0.1);
  EXPECT_TRUE(input.hint_cells().empty());
  EXPECT_TRUE(lit.cells.empty());
  board.accept_input = true;
  idle(3.9);
  EXPECT_TRUE(input.hint_cells().empty());
  idle(0.1);
  EXPECT_FALSE(input.hint_cells().empty());
}

TEST_F(BoardInputTest, no_idle_hint_while_a_piece_is_selected_or_a_booster_waits_for_its_target) {
  load(one_move_rows());
  tap(5, 5);
  idle(30.0, 0.5);
  EXPECT_TRUE(input.hint_cells().empty());
  input.clear_tap_selection();
  board.hammer_mode = true;
  idle(30.0, 0.5);
  EXPECT_TRUE(input.hint_cells().empty());
  // The clock held still meanwhile: with both gone the hint still needs its four seconds.
  board.hammer_mode = false;
  idle(3.5, 0.5);
  EXPECT_TRUE(input.hint_cells().empty());
  idle(0.5, 0.5);
  EXPECT_FALSE(input.hint_cells().empty());
}

}  // namespace
}  // namespace vx
