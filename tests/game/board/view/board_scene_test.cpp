// The board screen end to end: a seeded board under a viewport, played by swipes of the pointer.
#include "game/board/view/board_scene.h"

#include "engine/core/clock.h"
#include "engine/core/scene_tree.h"
#include "engine/ui/viewport.h"
#include "game/board/memory_board_services.h"
#include "game/board/view/board_view.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

using eng::PointerPhase;
using eng::Vec2;

class BoardSceneTest : public ::testing::Test {
protected:
  BoardScene* open(std::uint64_t seed) {
    auto* s = viewport->create_child<BoardScene>(services, looks, seed);
    tree.frame(1.0 / 60.0);
    return s;
  }
  void swipe(Vec2 from, Vec2 to) {
    viewport->push_input(eng::PointerEvent{PointerPhase::PRESS, from, true});
    viewport->push_input(eng::PointerEvent{PointerPhase::MOTION, to, true});
    viewport->push_input(eng::PointerEvent{PointerPhase::RELEASE, to, true});
  }
  void settle(BoardManager& board) {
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
    const std::vector<Cell> pair = view.input().find_first_hint_pair();
    ASSERT_EQ(pair.size(), 2u);
    const Vec2 from = view.get_position() + board.cell_to_pos(pair[0].x, pair[0].y);
    const Vec2 to = view.get_position() + board.cell_to_pos(pair[1].x, pair[1].y);
    const Board before = board.board();
    swipe(from, from + (to - from) * 0.5f);
    EXPECT_TRUE(board.is_busy());
    // Input during the chain is ignored.
    swipe(from, to);
    settle(board);
    EXPECT_NE(board.board(), before);
  }
  EXPECT_EQ(chains, 5);
  // A swipe off the board's edge is sent and refused.
  const Vec2 corner = view.get_position() + board.cell_to_pos(0, 0);
  swipe(corner, corner + Vec2{-40.0f, 0.0f});
  settle(board);
  EXPECT_EQ(refused, 1);
  EXPECT_EQ(chains, 5);
}

}  // namespace
}  // namespace vx
