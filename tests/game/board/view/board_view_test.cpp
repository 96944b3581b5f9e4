// The board view on a manual clock: one piece node per piece, kept in step with the board through
// whole chains; the window's pointer mapped into the board; the computer's announced move.
#include "game/board/view/board_view.h"

#include "engine/core/clock.h"
#include "engine/core/scene_tree.h"
#include "engine/ui/viewport.h"
#include "game/board/memory_board_services.h"
#include "game/board/view/fall_trail.h"
#include "game/board/view/particle_burst.h"
#include "game/board/view/piece_view.h"
#include "tests/game/board/board_test_support.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

using eng::Vec2;
using testing::filler_rows;
using testing::rows_board;

// Slack for values that come out of float arithmetic or an animation. The arrow's ends are
// compared exactly instead.
constexpr float EPS = 1e-3f;

// Puts a BoardView straight under a viewport, without the scene around it, and checks its nodes
// against the board's own records. Tests change the board through board() or the pointer, let time
// pass with run() or run_until_idle(), and then call expect_in_step(), which compares the two
// sides cell by cell. Time comes from the manual clock that the tree drives, so the same steps
// give the same animation states.
class BoardViewTest : public ::testing::Test {
protected:
  void SetUp() override {
    view = viewport->create_child<BoardView>(clock, services, looks);
    view->set_position({360.0f, 700.0f});
    view->listen_to(*viewport);
  }
  BoardManager& board() { return view->board(); }
  // A failed ASSERT returns from this helper only; the calling test goes on.
  void load(const std::vector<std::string>& rows) { ASSERT_TRUE(board().load_board(rows_board(rows))); }
  void run(double seconds) {
    // The 1e-9 absorbs rounding in the summed steps: run(0.5) takes 30 frames, not 31. Other spans
    // end on the first frame past them, so run(0.01) still runs one whole frame.
    const double until = clock.now() + seconds - 1e-9;
    while (clock.now() < until) tree.frame(1.0 / 60.0);
  }
  void run_until_idle() {
    // The cap of 2000 frames, about 33 seconds of game time, keeps a stuck chain from hanging the
    // test. The board can be idle while nodes are still moving, hence the extra run.
    for (int i = 0; i < 2000 && board().is_busy(); ++i) tree.frame(1.0 / 60.0);
    run(0.5);  // the tails of the last animations
  }
  template <class T>
  int children_of_kind() const {
    // A node queued for deletion can still be among the children, so it is left out; otherwise a
    // replaced or finished node would count as a leftover.
    int n = 0;
    for (int i = 0; i < view->get_child_count(); ++i)
      if (dynamic_cast<T*>(view->get_child(i)) && !view->get_child(i)->is_queued_for_deletion()) ++n;
    return n;
  }
  // Every piece has its node, standing on its cell and showing the board's record; no node is left over.
  void expect_in_step() {
    int pieces = 0;
    for (int i = 0; i < Board::CELL_COUNT; ++i) {
      const Cell c = Board::cell_of(i);
      const Piece& p = board().board().at(c);
      if (p.is_empty()) continue;
      ++pieces;
      SCOPED_TRACE(::testing::Message() << "cell " << c.x << "," << c.y);
      // Looked up by the piece's id and not by its cell, so a node that stayed behind when its
      // piece moved is caught by the position checks.
      const PieceView* v = view->piece_view(p.id);
      ASSERT_NE(v, nullptr);
      EXPECT_NEAR(v->get_position().x, board().cell_to_pos(c.x, c.y).x, EPS);
      EXPECT_NEAR(v->get_position().y, board().cell_to_pos(c.x, c.y).y, EPS);
      EXPECT_NEAR(v->get_scale().x, 1.0f, EPS);
      EXPECT_NEAR(v->get_opacity(), 1.0f, EPS);
      EXPECT_EQ(v->piece().gem, p.gem);
      EXPECT_EQ(v->piece().special, p.special);
      EXPECT_EQ(v->piece().obstacle, p.obstacle);
      EXPECT_EQ(v->piece().obstacle_hp, p.obstacle_hp);
    }
    // Two separate counts: the view's own tally and the nodes really in the tree. A node the view
    // has forgotten but not removed shows up only in the second.
    EXPECT_EQ(view->piece_view_count(), pieces);
    EXPECT_EQ(children_of_kind<PieceView>(), pieces);
  }
  // Adding the position is enough because the view hangs directly under the viewport and is
  // neither scaled nor turned.
  Vec2 screen_of(int x, int y) { return view->get_position() + board().cell_to_pos(x, y); }
  void pointer(eng::PointerPhase phase, Vec2 at) { viewport->push_input(eng::PointerEvent{phase, at, false}); }

  eng::ManualClock clock;
  eng::SceneTree tree{clock, eng::ClockDrive::BY_TREE};
  eng::Viewport* viewport = tree.get_root().create_child<eng::Viewport>(Vec2{720.0f, 1280.0f});
  MemoryBoardServices services;
  eng::Pcg32 looks{3};
  BoardView* view = nullptr;
};

TEST_F(BoardViewTest, a_built_board_gets_one_still_node_per_piece_and_a_new_board_replaces_them) {
  board().set_board_seed(99);
  board().build_board();
  // No frame has run since the build, so the nodes must exist and stand at rest at once.
  expect_in_step();
  EXPECT_EQ(view->piece_view_count(), Board::CELL_COUNT);
  std::vector<std::string> rows = filler_rows();
  rows[0] = "........";
  rows[3][3] = '#';
  load(rows);
  run(0.01);
  expect_in_step();
  // The eight empty cells of row 0 get no node, which leaves 56 of 64. The crate counts as a piece
  // and has one.
  EXPECT_EQ(view->piece_view_count(), Board::CELL_COUNT - Board::WIDTH);
}

TEST_F(BoardViewTest, the_nodes_stay_in_step_with_the_board_through_whole_chains) {
  // A fixed seed makes the twelve moves the same on every run.
  board().set_board_seed(4242);
  board().build_board();
  // Counts the moves that have a burst alive 0.2 s after the swap, so it can reach twelve at most,
  // however many chains there are.
  int chains = 0;
  for (int move = 0; move < 12; ++move) {
    SCOPED_TRACE(move);
    const std::vector<Cell> pair = view->input().find_first_hint_pair();
    ASSERT_EQ(pair.size(), 2u);
    // try_swap takes a start and a step, so the pair (2,0), (3,0) becomes the step (1,0).
    board().try_swap(pair[0].x, pair[0].y, pair[1].x - pair[0].x, pair[1].y - pair[0].y);
    EXPECT_TRUE(board().is_busy());
    run(0.2);
    // Mid-chain: the cues have made bursts and falling pieces leave trails behind them.
    chains += children_of_kind<ParticleBurst>() > 0 ? 1 : 0;
    run_until_idle();
    expect_in_step();
  }
  EXPECT_GT(chains, 0);
  run(1.0);
  EXPECT_EQ(children_of_kind<ParticleBurst>(), 0);  // every effect freed itself
  EXPECT_EQ(children_of_kind<FallTrail>(), 0);
}

TEST_F(BoardViewTest, a_portal_jump_and_a_chest_leave_the_nodes_in_step) {
  // Three rubies meet in the bottom row of columns 5 to 7; the chest above column 5 drops to the
  // bottom row and is collected, and column 6 refills through its portal from column 1.
  std::vector<std::string> rows = filler_rows();
  rows[7][5] = 'R';
  rows[7][6] = 'R';
  rows[6][7] = 'R';
  rows[6][5] = '$';
  load(rows);
  board().set_portals({{1, 6}});
  const int chests = board().count_treasures();
  // The ruby at (7,6) moves down to (7,7) and completes columns 5 to 7 of row 7. Clearing them
  // lets the chest at (5,6) fall to (5,7).
  board().try_swap(7, 6, 0, 1);
  ASSERT_TRUE(board().is_busy());
  run_until_idle();
  EXPECT_EQ(board().count_treasures(), chests - 1);
  expect_in_step();
}

TEST_F(BoardViewTest, the_window_pointer_reaches_the_board_in_its_own_coordinates) {
  load(filler_rows());
  board().accept_input = true;
  std::vector<std::string> swipes;
  board().player_swiped.connect([&](int x, int y, Cell d) {
    swipes.push_back(std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(d.x) + "," + std::to_string(d.y));
  });
  // A press and release on one spot make a tap, which selects the piece.
  pointer(eng::PointerPhase::PRESS, screen_of(2, 5));
  pointer(eng::PointerPhase::RELEASE, screen_of(2, 5));
  EXPECT_EQ(view->input().tap_selected_cell(), (Cell{2, 5}));
  EXPECT_TRUE(view->piece_view_at({2, 5})->is_selected());
  // This cell is no neighbour of (2,5), so the press drops that selection and starts a touch of
  // its own. The 20 px of motion pass the 14 px threshold and send the swipe; the release adds no
  // second one.
  pointer(eng::PointerPhase::PRESS, screen_of(6, 1));
  pointer(eng::PointerPhase::MOTION, screen_of(6, 1) + Vec2{0.0f, 20.0f});
  pointer(eng::PointerPhase::RELEASE, screen_of(6, 1) + Vec2{0.0f, 20.0f});
  EXPECT_EQ(swipes, (std::vector<std::string>{"6,1 0,1"}));
  EXPECT_EQ(view->input().tap_selected_cell(), BoardInput::NO_CELL);
  // Gives the deselected piece time to shrink back to its normal size.
  run(0.2);
  EXPECT_FALSE(view->piece_view_at({2, 5})->is_selected());
  EXPECT_NEAR(view->piece_view_at({2, 5})->get_scale().x, 1.0f, EPS);
}

TEST_F(BoardViewTest, the_computer_move_shows_a_pulsing_arrow_and_highlights_for_its_duration) {
  load(filler_rows());
  struct Case {
    const char* name;
    Cell start;
    Cell step;
    bool target_lit;
  };
  const Case cases[] = {
      {"right", {2, 3}, {1, 0}, true},
      {"down", {5, 1}, {0, 1}, true},
      {"off the right edge", {7, 4}, {1, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The arrow and the highlights are checked before any frame runs, so they must appear as soon
    // as the task starts.
    view->start_task(view->show_ai_swipe_hint(c.start.x, c.start.y, c.step, 0.48));
    const Vec2 from = board().cell_to_pos(c.start.x, c.start.y);
    const Vec2 to = board().cell_to_pos(c.start.x + c.step.x, c.start.y + c.step.y);
    ASSERT_TRUE(view->arrow().is_showing());
    EXPECT_EQ(view->arrow().from(), from);
    EXPECT_EQ(view->arrow().to(), to);  // one cell long, also past the edge
    const float s = SwipeArrow::HEAD_OF_CELL * board().cell_size();
    const Vec2 d{static_cast<float>(c.step.x), static_cast<float>(c.step.y)};
    // The step turned by a quarter. For a step right, d is (1,0) and p is (0,1): the head runs
    // from a point s behind and s below the tip, through the tip, to one s behind and s above it.
    const Vec2 p{-d.y, d.x};
    const auto head = view->arrow().head();
    EXPECT_NEAR(head[0].x, (to - d * s + p * s).x, EPS);
    EXPECT_NEAR(head[0].y, (to - d * s + p * s).y, EPS);
    EXPECT_EQ(head[1], to);
    EXPECT_NEAR(head[2].y, (to - d * s - p * s).y, EPS);
    EXPECT_TRUE(view->piece_view_at(c.start)->is_selected());
    const Cell target{c.start.x + c.step.x, c.start.y + c.step.y};
    // From (7,4) a step right ends at (8,4), outside the grid, where there is no piece to light.
    if (c.target_lit) {
      EXPECT_TRUE(view->piece_view_at(target)->is_selected());
    }
    tree.frame(0.12);  // a quarter of the duration: the line at its faintest
    EXPECT_NEAR(view->arrow().line_alpha(), 0.35f, 0.02f);
    tree.frame(0.12);
    EXPECT_NEAR(view->arrow().line_alpha(), 1.0f, 0.02f);
    tree.frame(0.12);
    EXPECT_NEAR(view->arrow().line_alpha(), 0.35f, 0.02f);
    // The steps add up to 0.49, just past the 0.48 asked for, so rounding cannot leave the hint a
    // moment short of its end. Two full pulses fit in that time.
    tree.frame(0.13);
    EXPECT_FALSE(view->arrow().is_showing());
    EXPECT_FALSE(view->piece_view_at(c.start)->is_selected());
    if (c.target_lit) {
      EXPECT_FALSE(view->piece_view_at(target)->is_selected());
    }
  }
  // A start off the board shows nothing at all.
  view->start_task(view->show_ai_swipe_hint(8, 0, {1, 0}, 0.48));
  // Column 8 is one past the last.
  EXPECT_FALSE(view->arrow().is_showing());
}

TEST_F(BoardViewTest, the_fever_and_portal_pulses_only_run_while_they_are_on) {
  load(filler_rows());
  run(0.5);
  // Compared exactly with zero: while both are off, not even a small step may be added.
  EXPECT_EQ(view->fever_pulse(), 0.0);
  EXPECT_EQ(view->portal_time(), 0.0);
  board().fever_active = true;
  board().set_portals({{0, 3}});
  run(0.5);
  // The tolerance of 0.02 is a little more than one frame of 1/60, so it does not matter whether
  // the first frame counts.
  EXPECT_NEAR(view->fever_pulse(), 0.5, 0.02);
  EXPECT_NEAR(view->portal_time(), 0.5, 0.02);
  board().fever_active = false;
  run(0.5);
  EXPECT_NEAR(view->fever_pulse(), 0.5, 0.02);  // kept, never reset
}

}  // namespace
}  // namespace vx
