// Hazards between chains: where each cast lands on a scripted generator and what it emits, slime
// growth, the disruption's choices, the re-roll that keeps a move on the board, and refusals while a
// chain runs (but not while the battle merely locks the board).
#include "game/board/board_hazards.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "game/board/board_manager.h"
#include "game/board/board_moves.h"
#include "game/board/match_finder.h"
#include "tests/game/board/rule_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <tuple>
#include <vector>

namespace vx {
namespace {

using testing::filler_with;

// The filler has no move; a rocket in the top right corner gives it one, so no re-roll muddles the draws.
std::vector<std::string> rocket_rows(std::vector<testing::Overlay> more = {}) {
  more.insert(more.begin(), {7, 0, '-'});
  return filler_with(more);
}

class HazardTest : public ::testing::Test {
protected:
  void load(const std::vector<std::string>& rows, std::unique_ptr<BoardRng> rng) {
    board->set_generator(std::move(rng));
    ASSERT_TRUE(board->load_board(testing::rows_board(rows)));
    board->obstacles_changed.connect([this](int n) { changed.push_back(n); });
  }
  testing::ScriptedRng* scripted(const std::vector<std::string>& rows, std::vector<std::uint32_t> draws = {}) {
    auto rng = std::make_unique<testing::ScriptedRng>(std::move(draws), 0);
    testing::ScriptedRng* raw = rng.get();
    load(rows, std::move(rng));
    return raw;
  }
  std::vector<Cell> cells_with(Obstacle kind) const {
    std::vector<Cell> cells;
    for (int x = 0; x < Board::WIDTH; ++x)
      for (int y = 0; y < Board::HEIGHT; ++y)
        if (const Piece* p = board->board().piece_at(x, y); p && p->obstacle == kind) cells.push_back({x, y});
    return cells;
  }

  eng::InstantClock clock;
  std::unique_ptr<BoardManager> board = std::make_unique<BoardManager>(clock);
  std::vector<int> changed;  // every obstacles_changed
};

TEST_F(HazardTest, each_cast_takes_the_shuffled_pool_of_its_rows) {
  // Draws of 0 turn a shuffled pool of n cells into its cells 1, 2, ..., n - 1, 0 (n - 1 draws).
  struct Case {
    const char* name;
    std::function<HazardResult(BoardManager&)> cast;
    std::vector<testing::Overlay> overlays;
    Obstacle kind;
    int placed;
    std::vector<Cell> cells;
    int draws;
    std::vector<int> changed;
  };
  const std::vector<Case> cases = {
      // Rows 1 to 7 of every column: 56 plain pieces, from (0,1).
      {"ice", [](BoardManager& b) { return b.cast_boss_hazard(2); }, {}, Obstacle::ICE, 2, {{0, 2}, {0, 3}}, 55, {2}},
      {"ice_of_none_still_says_so", [](BoardManager& b) { return b.cast_boss_hazard(0); }, {}, Obstacle::ICE, 0, {}, 55, {0}},
      {"slime", [](BoardManager& b) { return b.cast_boss_slime(2); }, {}, Obstacle::SLIME, 2, {{0, 2}, {0, 3}}, 55, {2}},
      {"slime_of_none_is_silent", [](BoardManager& b) { return b.cast_boss_slime(0); }, {}, Obstacle::SLIME, 0, {}, 55, {}},
      // Rows 2 to 6 only: 40 plain pieces from (0,2).
      {"crate", [](BoardManager& b) { return b.cast_boss_crate(1); }, {}, Obstacle::CRATE, 1, {{0, 3}}, 39, {1}},
      // Only plain pieces: the iced (0,2) and the bomb at (0,3) are not in the pool.
      {"crate_skips_covered_and_special_pieces", [](BoardManager& b) { return b.cast_boss_crate(2); },
       {{0, 2, 'e'}, {0, 3, '*'}}, Obstacle::CRATE, 2, {{0, 5}, {0, 6}}, 37, {3}},
      // Neighbours of (3,3) in the order right, left, below, above.
      {"slime_grows_next_to_slime", [](BoardManager& b) { return b.spread_slime(1); }, {{3, 3, '3'}}, Obstacle::SLIME,
       1, {{2, 3}, {3, 3}}, 3, {2}},
      {"a_count_beyond_the_pool_places_what_fits", [](BoardManager& b) { return b.spread_slime(9); }, {{3, 3, '3'}},
       Obstacle::SLIME, 4, {{2, 3}, {3, 2}, {3, 3}, {3, 4}, {4, 3}}, 3, {5}},
      {"a_negative_count_places_nothing", [](BoardManager& b) { return b.cast_boss_crate(-3); }, {}, Obstacle::CRATE, 0,
       {}, 39, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    board = std::make_unique<BoardManager>(clock);
    changed.clear();
    testing::ScriptedRng* rng = scripted(rocket_rows(c.overlays));
    const std::vector<Cell> before = cells_with(c.kind);
    const HazardResult r = c.cast(*board);
    EXPECT_EQ(r, (HazardResult{ActionStatus::DONE, c.placed}));
    std::vector<Cell> expected = c.cells;
    if (expected.empty()) expected = before;
    EXPECT_EQ(cells_with(c.kind), expected);
    EXPECT_EQ(rng->draws, c.draws);
    EXPECT_EQ(changed, c.changed);
  }
}

TEST_F(HazardTest, the_top_row_never_gets_a_hazard_and_crates_keep_off_the_edge_rows) {
  load(rocket_rows(), std::make_unique<Pcg32BoardRng>(7));
  EXPECT_EQ(board->cast_boss_hazard(64).placed, 56);
  EXPECT_TRUE(cells_with(Obstacle::ICE).front() == (Cell{0, 1}));
  for (Cell c : cells_with(Obstacle::ICE)) EXPECT_GT(c.y, 0);

  board = std::make_unique<BoardManager>(clock);
  load(rocket_rows(), std::make_unique<Pcg32BoardRng>(7));
  EXPECT_EQ(board->cast_boss_crate(64).placed, 40);
  for (Cell c : cells_with(Obstacle::CRATE)) {
    EXPECT_GE(c.y, 2);
    EXPECT_LE(c.y, 6);
  }
}

TEST_F(HazardTest, slime_grows_onto_specials_but_never_onto_obstacles) {
  // Slime at (0,0): ice to its right, a crate below. Slime at (5,5): a stone, ice and a chest around
  // it, and a bomb above.
  testing::ScriptedRng* rng = scripted(rocket_rows({{0, 0, '0'}, {1, 0, 'e'}, {0, 1, '#'}, {5, 5, '2'}, {6, 5, 'O'},
                                                    {4, 5, 'g'}, {5, 6, '$'}, {5, 4, '*'}}));
  const HazardResult r = board->spread_slime(3);
  EXPECT_EQ(r.placed, 1);
  EXPECT_EQ(board->board().at({5, 4}).obstacle, Obstacle::SLIME);
  EXPECT_EQ(board->board().at({5, 4}).special, Special::BOMB);
  EXPECT_EQ(rng->draws, 0);

}

TEST_F(HazardTest, slime_hemmed_in_by_obstacles_and_the_edge_grows_nowhere) {
  const auto rows = rocket_rows({{0, 0, '0'}, {1, 0, 'e'}, {0, 1, '#'}});
  scripted(rows);
  EXPECT_EQ(board->spread_slime(3), (HazardResult{ActionStatus::DONE, 0}));
  EXPECT_EQ(board->board(), testing::rows_board(rows));
  EXPECT_TRUE(changed.empty());
}

TEST_F(HazardTest, disruption_strips_a_special_before_it_swaps_colours_and_never_a_rainbow) {
  testing::ScriptedRng* rng = scripted(rocket_rows({{0, 0, '@'}, {2, 2, 'a'}}));
  Board expected = board->board();
  EXPECT_EQ(board->cast_boss_disrupt(), (HazardResult{ActionStatus::DONE, 1}));
  EXPECT_EQ(rng->draws, 1);  // one pick among the specials: the rocket alone
  expected.at({7, 0}).special = Special::NONE;
  EXPECT_EQ(board->board(), expected);  // the rainbow and every colour stay
  EXPECT_TRUE(changed.empty());
}

// A ruby move by swapping (2,6) down onto row 7; no special, no standing group.
std::vector<std::string> one_move_rows() {
  std::vector<std::string> rows = testing::filler_rows();
  rows[7].replace(0, 3, "RRS");
  rows[6][2] = 'R';
  return rows;
}

TEST_F(HazardTest, disruption_swaps_two_colours_only_where_no_group_forms) {
  // Tries: the same piece twice (used up), two emeralds (used up), then (7,0) gold with (7,1) emerald,
  // which lines nothing up. Cells are picked from the scan-order list, index x * 8 + y.
  testing::ScriptedRng* rng = scripted(one_move_rows(), {5, 5, 0, 3, 56, 57});
  EXPECT_EQ(board->cast_boss_disrupt().placed, 1);
  EXPECT_EQ(rng->draws, 6);
  EXPECT_EQ(board->board().at({7, 0}).gem, static_cast<int>(Gem::EMERALD));
  EXPECT_EQ(board->board().at({7, 1}).gem, static_cast<int>(Gem::GOLD));
  EXPECT_FALSE(has_any_match(board->board()));
}

TEST_F(HazardTest, disruption_fails_without_change_while_a_group_stands) {
  std::vector<std::string> rows = one_move_rows();
  rows[0].replace(0, 3, "SSS");
  testing::ScriptedRng* rng = scripted(rows, {56, 57});
  const Board before = board->board();
  EXPECT_EQ(board->cast_boss_disrupt().placed, 0);
  EXPECT_EQ(rng->draws, 24);  // twelve tries of two picks
  EXPECT_EQ(board->board(), before);
}

TEST_F(HazardTest, a_disruption_that_leaves_no_move_re_rolls_the_colours_at_once) {
  // The rocket is the filler's only move; stripping it would leave the player without one.
  load(rocket_rows(), std::make_unique<Pcg32BoardRng>(11));
  EXPECT_EQ(board->cast_boss_disrupt().placed, 1);
  EXPECT_EQ(board->board().at({7, 0}).special, Special::NONE);
  EXPECT_TRUE(board->has_available_move());
  EXPECT_FALSE(has_any_match(board->board()));
}

TEST_F(HazardTest, crates_that_leave_no_move_re_roll_the_colours) {
  load(testing::filler_rows(), std::make_unique<Pcg32BoardRng>(5));
  EXPECT_EQ(board->cast_boss_crate(2).placed, 2);
  EXPECT_EQ(cells_with(Obstacle::CRATE).size(), 2u);
  EXPECT_TRUE(board->has_available_move());
}

// Every cast and the campaign placement, each as the battle calls it.
const std::function<HazardResult(BoardManager&)> ALL_CASTS[] = {
    [](BoardManager& b) { return b.place_campaign_obstacles(2, 2, 2, 2, 2); },
    [](BoardManager& b) { return b.cast_boss_hazard(2); },
    [](BoardManager& b) { return b.cast_boss_slime(2); },
    [](BoardManager& b) { return b.cast_boss_crate(2); },
    [](BoardManager& b) { return b.spread_slime(2); },
    [](BoardManager& b) { return b.cast_boss_disrupt(); },
};

TEST(HazardsDuringAChain, every_hazard_is_refused_while_a_chain_runs) {
  eng::ManualClock clock;
  BoardManager board(clock);
  board.set_generator(std::make_unique<Pcg32BoardRng>(3));
  ASSERT_TRUE(board.load_board(testing::rows_board(rocket_rows({{3, 3, '3'}}))));
  int changed = 0;
  board.obstacles_changed.connect([&](int) { ++changed; });
  board.try_swap(7, 0, 0, 1);  // the rocket fires: a chain that waits on the clock
  ASSERT_TRUE(board.is_busy());
  const Board during = board.board();
  for (const auto& cast : ALL_CASTS) {
    eng::LogCapture log;
    EXPECT_EQ(cast(board), (HazardResult{ActionStatus::BUSY, 0}));
    EXPECT_EQ(log.count("while the board is busy was ignored"), 1u);
  }
  EXPECT_EQ(board.board(), during);
  EXPECT_EQ(changed, 0);
  EXPECT_TRUE(clock.run_until_idle());
  EXPECT_FALSE(board.is_busy());
}

// The battle keeps its lock on through the foe's turn and a stage's set-up: the casts act all the
// same, exactly as on an unlocked board with the same generator, and the lock stays on.
TEST(HazardsDuringAChain, the_battles_lock_does_not_stop_a_hazard) {
  const auto run = [](bool locked) {
    eng::InstantClock clock;
    BoardManager board(clock);
    board.set_generator(std::make_unique<Pcg32BoardRng>(17));
    EXPECT_TRUE(board.load_board(testing::rows_board(rocket_rows({{3, 3, '3'}}))));
    board.input_locked = locked;
    std::vector<int> changed;
    board.obstacles_changed.connect([&](int n) { changed.push_back(n); });
    std::vector<HazardResult> results;
    eng::LogCapture log;
    for (const auto& cast : ALL_CASTS) results.push_back(cast(board));
    EXPECT_EQ(log.count("while the board is busy was ignored"), 0u);
    EXPECT_EQ(board.input_locked, locked);
    return std::make_tuple(results, changed, board.board());
  };
  const auto [results, changed, after] = run(true);
  for (const HazardResult& r : results) EXPECT_EQ(r.status, ActionStatus::DONE);
  EXPECT_GT(results[0].placed, 0) << "the stage's obstacles are placed";
  EXPECT_GT(results[1].placed, 0) << "the boss's ice lands";
  EXPECT_FALSE(changed.empty());
  EXPECT_EQ(run(true), run(false));
}

}  // namespace
}  // namespace vx
