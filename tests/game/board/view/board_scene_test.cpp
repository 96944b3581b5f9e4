// The board screen end to end: a seeded board under a viewport, played by swipes of the pointer.
#include "game/board/view/board_scene.h"

#include "engine/core/clock.h"
#include "engine/core/scene_tree.h"
#include "engine/ui/viewport.h"
#include "game/board/memory_board_services.h"
#include "game/board/view/board_view.h"
#include "game/board/view/piece_view.h"

#include "engine/draw/canvas.h"
#include "tests/support/software_target.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

using eng::PointerPhase;
using eng::Vec2;

// Opens board scenes under a 720 by 1280 viewport and plays them from outside: gestures enter
// through the viewport, and the manual clock moves on with tree.frame. A test calls open() first,
// because on_screen() reads global transforms that are right only once the layout has run. It then
// swipes between screen points and calls settle() to step the tree until the chain is over. The
// members depend on their order: the tree is built on the clock, and the viewport is created in
// the tree's root.
class BoardSceneTest : public ::testing::Test {
protected:
  BoardScene* open(std::uint64_t seed) {
    auto* s = viewport->create_child<BoardScene>(services, looks, seed);
    tree.frame(1.0 / 60.0);
    viewport->layout();  // as the program lays the screen out before it is drawn and touched
    return s;
  }
  void swipe(Vec2 from, Vec2 to) {
    // No frame runs between the three events, so the whole gesture happens at one instant of the
    // clock.
    viewport->push_input(eng::PointerEvent{PointerPhase::PRESS, from, true});
    viewport->push_input(eng::PointerEvent{PointerPhase::MOTION, to, true});
    viewport->push_input(eng::PointerEvent{PointerPhase::RELEASE, to, true});
  }
  static Vec2 on_screen(BoardView& view, Cell cell) {
    return view.get_global_transform().apply(view.board().cell_to_pos(cell.x, cell.y));
  }
  void settle(BoardManager& board) {
    // Gives up after 3000 frames, 50 seconds of game time, so a chain that does not end cannot
    // hang the test. It asserts nothing itself.
    for (int i = 0; i < 3000 && board.is_busy(); ++i) tree.frame(1.0 / 60.0);
  }

  eng::ManualClock clock;
  eng::SceneTree tree{clock, eng::ClockDrive::BY_TREE};
  eng::Viewport* viewport = tree.get_root().create_child<eng::Viewport>(Vec2{720.0f, 1280.0f});
  MemoryBoardServices services;
  eng::Pcg32 looks{1};
};

TEST_F(BoardSceneTest, the_same_seed_builds_the_same_board_and_input_is_on) {
  BoardScene* first = open(77);
  BoardScene* second = open(77);
  // The control: without a differing seed, a builder that ignored seeds would pass the first
  // comparison.
  BoardScene* other = open(78);
  EXPECT_EQ(first->board_view()->board().board(), second->board_view()->board().board());
  EXPECT_NE(first->board_view()->board().board(), other->board_view()->board().board());
  EXPECT_TRUE(first->board_view()->board().accept_input);
  EXPECT_EQ(first->board_view()->piece_view_count(), Board::CELL_COUNT);
}

TEST_F(BoardSceneTest, swipes_on_the_screen_play_the_board_move_after_move) {
  BoardScene* scene = open(BoardScene::DEFAULT_SEED);
  BoardView& view = *scene->board_view();
  BoardManager& board = view.board();
  int chains = 0;
  board.chain_finished.connect([&](int, int, int) { ++chains; });
  int refused = 0;
  board.invalid_swap.connect([&] { ++refused; });
  for (int move = 0; move < 5; ++move) {
    SCOPED_TRACE(move);
    // Asked afresh for each move, since the refill has changed the board. The first cell is the
    // start and the second its neighbour.
    const std::vector<Cell> pair = view.input().find_first_hint_pair();
    ASSERT_EQ(pair.size(), 2u);
    const Vec2 from = on_screen(view, pair[0]);
    const Vec2 to = on_screen(view, pair[1]);
    const Board before = board.board();
    // Half a cell is enough: at 85 px a cell this is a drag of 42.5 px, well over the 14 px at
    // which a drag becomes a swipe.
    swipe(from, from + (to - from) * 0.5f);
    EXPECT_TRUE(board.is_busy());
    // Input during the chain is ignored.
    swipe(from, to);
    settle(board);
    EXPECT_NE(board.board(), before);
  }
  // Five and not ten: the second swipe of each round started no chain.
  EXPECT_EQ(chains, 5);
  // A swipe off the board's edge is sent and refused.
  const Vec2 corner = on_screen(view, Cell{0, 0});
  // From column 0 the step leads to column -1. The total of one refusal also shows that none of
  // the five moves before it was refused.
  swipe(corner, corner + Vec2{-40.0f, 0.0f});
  settle(board);
  EXPECT_EQ(refused, 1);
  EXPECT_EQ(chains, 5);
}

TEST_F(BoardSceneTest, pieces_falling_in_from_above_are_hidden_until_they_reach_the_board) {
  BoardScene* scene = open(BoardScene::DEFAULT_SEED);
  BoardView& view = *scene->board_view();
  BoardManager& board = view.board();
  // The centre of the top row less half a cell is the board's upper edge. Here the board's centre
  // is at 1280 * 0.495 = 633.6, the edge four cells higher at 293.6, and clip_top is 293 - 40 =
  // 253.
  const float board_top = on_screen(view, Cell{0, 0}).y - board.cell_size() / 2.0f;
  const int clip_top = static_cast<int>(board_top) - 40;  // above the frame, its shadow and halo

  // Only the band above the board is looked at, so only it is rendered.
  vx_test::SoftwareTarget target(720, clip_top);
  const auto draw = [&] {
    target.clear();
    eng::Canvas canvas;
    canvas.begin_frame(target.renderer());
    viewport->draw(canvas);
    canvas.end_frame();
  };
  draw();
  // Taken while the board is at rest. One pixel can stand for the whole band because the band is
  // expected to be one flat colour.
  const std::array<int, 3> background = target.rgb(360, clip_top / 2);

  const std::vector<Cell> pair = view.input().find_first_hint_pair();
  ASSERT_EQ(pair.size(), 2u);
  swipe(on_screen(view, pair[0]), on_screen(view, pair[1]));
  ASSERT_TRUE(board.is_busy());
  int frames_with_a_piece_above = 0;
  for (int frame = 0; frame < 120 && board.is_busy(); ++frame) {
    tree.frame(1.0 / 60.0);
    // Counted on every frame, before the skip below. Without this count the pixel checks would
    // also pass if no piece ever entered the band.
    for (int i = 0; i < view.get_child_count(); ++i) {
      const auto* piece = dynamic_cast<const PieceView*>(view.get_child(i));
      if (piece && piece->get_global_transform().origin.y < static_cast<float>(clip_top)) {
        ++frames_with_a_piece_above;
        break;
      }
    }
    // Drawing is the slow part, so a third of the frames and every sixth pixel each way are
    // compared: 120 by 43 points in a band 253 px high.
    if (frame % 3 != 0) continue;
    draw();
    for (int y = 0; y < clip_top; y += 6)
      for (int x = 0; x < 720; x += 6) ASSERT_EQ(target.rgb(x, y), background) << x << "," << y << " frame " << frame;
  }
  // The refill did come down through the hidden band.
  EXPECT_GT(frames_with_a_piece_above, 0);
}

TEST_F(BoardSceneTest, the_board_stands_at_half_the_width_and_0_495_of_the_height_of_any_screen) {
  struct Case {
    const char* name;
    Vec2 screen;
  };
  const Case cases[] = {{"design screen", {720, 1280}}, {"tall phone", {720, 1600}}, {"very tall", {720, 2000}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before open(), whose layout call then places the board for this screen.
    viewport->set_size(c.screen);
    BoardView& view = *open(BoardScene::DEFAULT_SEED)->board_view();
    const Vec2 centre = view.get_global_transform().apply({0.0f, 0.0f});
    EXPECT_FLOAT_EQ(centre.x, c.screen.x * 0.5f);
    EXPECT_FLOAT_EQ(centre.y, c.screen.y * 0.495f);
    EXPECT_FLOAT_EQ(view.board().cell_size(), 85.0f);  // (720 - 36) / 8, kept within 64..85
    // The middle of the board is between its two middle rows.
    const Vec2 a = on_screen(view, Cell{3, 3}), b = on_screen(view, Cell{4, 4});
    // Cells 3 and 4 lie 42.5 px to either side of the centre, so their mean is the centre itself.
    EXPECT_NEAR((a.y + b.y) / 2.0f, c.screen.y * 0.495f, 0.01f);
    EXPECT_NEAR((a.x + b.x) / 2.0f, c.screen.x * 0.5f, 0.01f);
    // Removes this case's nodes before the next one opens its scene. The frame lets the queued
    // deletion happen, so view must not be used after it.
    view.get_parent()->get_parent()->queue_free();
    tree.frame(1.0 / 60.0);
  }
}

TEST_F(BoardSceneTest, the_board_follows_a_resized_screen) {
  BoardView& view = *open(BoardScene::DEFAULT_SEED)->board_view();
  viewport->set_size({720.0f, 1600.0f});
  viewport->layout();
  // The lower edge of row 3 is the board's middle line, now at 792. No frame has run since the
  // resize, so set_size and layout alone must have moved it.
  EXPECT_NEAR(on_screen(view, Cell{3, 3}).y + view.board().cell_size() / 2.0f, 1600.0f * 0.495f, 0.01f);
  // The clip above the board moved with it: the top row is still inside.
  const auto* clip = dynamic_cast<const eng::Control*>(view.get_parent());
  ASSERT_NE(clip, nullptr);
  // The two bounds put the top of the clip between 367 and 452. A clip left where the 1280 px
  // screen had it, above 293.6, would fail the second one.
  EXPECT_LT(clip->get_global_rect().position.y, on_screen(view, Cell{0, 0}).y - view.board().cell_size() / 2.0f);
  EXPECT_GT(clip->get_global_rect().position.y, 1600.0f * 0.495f - 5.0f * view.board().cell_size());
}

}  // namespace
}  // namespace vx
