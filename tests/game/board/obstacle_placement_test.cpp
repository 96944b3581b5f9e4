// Campaign obstacles: chests on the two top rows of the inner columns, the order in which stones,
// crates, ice and slime take the shuffled cells, what does not fit, and the re-roll of a layout that
// leaves no move.
#include "game/board/obstacle_placement.h"

#include "engine/core/clock.h"
#include "game/board/board_manager.h"
#include "game/board/board_moves.h"
#include "game/board/match_finder.h"
#include "tests/game/board/rule_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace vx {
namespace {

using testing::filler_with;

std::array<int, PieceTypes::OBSTACLE_COUNT> obstacle_counts(const Board& board) {
  std::array<int, PieceTypes::OBSTACLE_COUNT> n{};
  for (int x = 0; x < Board::WIDTH; ++x)
    for (int y = 0; y < Board::HEIGHT; ++y) ++n[static_cast<std::size_t>(board.at({x, y}).obstacle)];
  return n;
}

int count_of(const Board& board, Obstacle kind) { return obstacle_counts(board)[static_cast<std::size_t>(kind)]; }

TEST(ObstaclePlacement, asking_for_nothing_changes_nothing_and_reports_none_left) {
  eng::InstantClock clock;
  BoardManager board(clock);
  auto rng = std::make_unique<testing::ScriptedRng>();
  testing::ScriptedRng* script = rng.get();
  board.set_generator(std::move(rng));
  ASSERT_TRUE(board.load_board(testing::rows_board(testing::filler_rows())));  // no move, yet no re-roll
  std::vector<int> changed;
  board.obstacles_changed.connect([&](int n) { changed.push_back(n); });
  const Board before = board.board();
  EXPECT_EQ(board.place_campaign_obstacles(0, 0, 0, 0, 0), (HazardResult{ActionStatus::DONE, 0}));
  EXPECT_EQ(board.place_campaign_obstacles(-1, -5, 0, -2, 0).placed, 0);
  EXPECT_EQ(board.board(), before);
  EXPECT_EQ(script->draws, 0);
  EXPECT_EQ(changed, (std::vector<int>{0, 0}));
}

TEST(ObstaclePlacement, chests_go_to_distinct_inner_columns_on_alternating_top_rows) {
  // A rocket in the corner keeps a move, so nothing is re-rolled. Draws of 0 shuffle the columns
  // 1..6 into 2 3 4 5 6 1; eight chests asked, six placed.
  testing::RuleBoard r(filler_with({{7, 7, '-'}}));
  place_campaign_obstacles(r.board, r.rng, r.cues, {.treasure = 8});
  const std::vector<Cell> expected = {{1, 1}, {2, 0}, {3, 1}, {4, 0}, {5, 1}, {6, 0}};
  std::vector<Cell> chests;
  for (int x = 0; x < Board::WIDTH; ++x)
    for (int y = 0; y < Board::HEIGHT; ++y)
      if (r.board.at({x, y}).is_treasure()) chests.push_back({x, y});
  EXPECT_EQ(chests, expected);
  for (Cell c : chests) EXPECT_EQ(r.board.at(c).gem, PieceTypes::NO_GEM);
  EXPECT_EQ(r.board.count_obstacles(), 0);
  EXPECT_EQ(r.rng.draws, 5 + 29);  // the columns' shuffle, then the 30 candidates' shuffle
}

TEST(ObstaclePlacement, stones_then_crates_then_ice_then_slime_take_the_thirty_inner_cells) {
  struct Case {
    const char* name;
    CampaignObstacles asked;
    std::array<int, 4> placed;  // stone, crate, ice, slime
  };
  const Case cases[] = {
      {"all_fit", {.ice = 3, .crate = 2, .stone = 1, .slime = 4}, {1, 2, 3, 4}},
      {"stones_first_then_crates_up_to_thirty", {.ice = 5, .crate = 20, .stone = 20, .slime = 5}, {20, 10, 0, 0}},
      {"ice_before_slime", {.ice = 28, .slime = 9}, {0, 0, 28, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::RuleBoard r(filler_with({{7, 7, '-'}}));
    r.rng = testing::ScriptedRng::then_seeded({}, 99);
    place_campaign_obstacles(r.board, r.rng, r.cues, c.asked);
    EXPECT_EQ(count_of(r.board, Obstacle::STONE), c.placed[0]);
    EXPECT_EQ(count_of(r.board, Obstacle::CRATE), c.placed[1]);
    EXPECT_EQ(count_of(r.board, Obstacle::ICE), c.placed[2]);
    EXPECT_EQ(count_of(r.board, Obstacle::SLIME), c.placed[3]);
    for (int x = 0; x < Board::WIDTH; ++x) {
      for (int y = 0; y < Board::HEIGHT; ++y) {
        if (r.board.at({x, y}).obstacle == Obstacle::NONE) continue;
        EXPECT_TRUE(x >= 1 && x <= 6 && y >= 2 && y <= 6) << x << "," << y;
      }
    }
    EXPECT_TRUE(r.cues.bursts.empty());
  }
}

TEST(ObstaclePlacement, a_layout_without_a_move_is_re_rolled_before_the_battle) {
  // The filler has no move: once the ice is on, every colour but the obstacles' is drawn again.
  eng::InstantClock clock;
  BoardManager board(clock);
  board.set_generator(std::make_unique<Pcg32BoardRng>(3));
  ASSERT_TRUE(board.load_board(testing::rows_board(testing::filler_rows())));
  std::vector<int> changed;
  board.obstacles_changed.connect([&](int n) { changed.push_back(n); });
  EXPECT_EQ(board.place_campaign_obstacles(2, 1, 1).placed, 4);
  EXPECT_TRUE(board.has_available_move());
  EXPECT_FALSE(has_any_match(board.board()));
  EXPECT_EQ(count_of(board.board(), Obstacle::ICE), 2);
  EXPECT_EQ(count_of(board.board(), Obstacle::CRATE), 1);
  EXPECT_EQ(count_of(board.board(), Obstacle::STONE), 1);
  EXPECT_EQ(changed, std::vector<int>{4});
}

}  // namespace
}  // namespace vx
