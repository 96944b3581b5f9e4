// The chain of a swap as the battle sees it: the order of signals, the totals, fever, the waits on the
// manual clock, refusals, the busy flag, a board freed mid-chain, and the same game on every clock.
#include "game/board/board_manager.h"

#include "engine/core/clock.h"
#include "game/board/board_gravity.h"
#include "game/board/board_moves.h"
#include "game/board/memory_board_services.h"
#include "tests/game/board/board_test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace vx {
namespace {

using testing::rows_board;
using testing::rows_of;

// Every signal of the board as one line, with the clock's time.
class SignalLog {
public:
  SignalLog(BoardManager& board, eng::Clock& clock) : _clock(clock) {
    board.match_resolved.connect([this](int n, int s, bool special) {
      add("match_resolved " + std::to_string(n) + " " + std::to_string(s) + (special ? " special" : ""));
    });
    board.gems_collected.connect([this](const GemCounts& g) {
      std::string line = "gems_collected";
      for (int c = 0; c < PieceTypes::GEM_COUNT; ++c)
        if (g.counts[static_cast<std::size_t>(c)] != 0)
          line += " " + std::to_string(c) + ":" + std::to_string(g.counts[static_cast<std::size_t>(c)]);
      add(line);
    });
    board.obstacles_changed.connect([this](int n) { add("obstacles_changed " + std::to_string(n)); });
    board.treasure_collected.connect([this](int n) { add("treasure_collected " + std::to_string(n)); });
    board.chain_finished.connect([this](int d, int e, int c) {
      add("chain_finished " + std::to_string(d) + " " + std::to_string(e) + " " + std::to_string(c));
    });
    board.invalid_swap.connect([this] { add("invalid_swap"); });
    board.board_shuffled.connect([this] { add("board_shuffled"); });
  }
  std::vector<std::string> lines;
  std::vector<double> times;

private:
  void add(std::string line) {
    lines.push_back(std::move(line));
    times.push_back(_clock.now());
  }
  eng::Clock& _clock;
};

// Filler without moves; a ruby line made by swapping (2,6) down; a rocket at (7,0) so that the board
// keeps a move at the end and is not shuffled.
std::vector<std::string> one_wave_rows() {
  std::vector<std::string> rows = testing::filler_rows();
  rows[7].replace(0, 3, "RRS");
  rows[6][2] = 'R';
  rows[0][7] = '-';
  return rows;
}

// As above, with two topazes on top of column 0: they fall one row, and the refill's first draw (a
// topaz) stands on them for a second wave. Columns 0 to 2 fall together, so the filler stays free of
// lines. Draw the refills with TWO_WAVE_DRAWS; the second refill forms nothing.
std::vector<std::string> two_wave_rows() {
  std::vector<std::string> rows = one_wave_rows();
  rows[0][0] = 'T';
  rows[1][0] = 'T';
  return rows;
}
const std::vector<std::uint32_t> TWO_WAVE_DRAWS = {5, 1, 0, 0, 1, 0};

// A ruby column made by swapping (0,7) right. Column 0 falls three rows, which keeps the filler's
// pattern, and STUCK_DRAWS refill it with the filler's own colours: the board is left without a move.
std::vector<std::string> stuck_rows() {
  std::vector<std::string> rows = testing::filler_rows();
  rows[5][0] = 'R';
  rows[6][0] = 'R';
  rows[7][0] = testing::filler(1, 7);
  rows[7][1] = 'R';
  return rows;
}
const std::vector<std::uint32_t> STUCK_DRAWS = {2, 4, 3};  // E A G, the filler of rows 0 to 2

class ChainTest : public ::testing::Test {
protected:
  void load(const std::vector<std::string>& rows, std::vector<std::uint32_t> draws = {1, 2, 3, 4, 5, 0}) {
    auto rng = std::make_unique<testing::ScriptedRng>(std::move(draws), 3);
    script = rng.get();
    board->set_generator(std::move(rng));
    ASSERT_TRUE(board->load_board(rows_board(rows)));
  }

  eng::InstantClock clock;
  MemoryBoardServices services;
  std::unique_ptr<BoardManager> board = std::make_unique<BoardManager>(clock, &services);
  SignalLog log{*board, clock};
  testing::ScriptedRng* script = nullptr;
};

TEST_F(ChainTest, a_cascade_reports_each_wave_then_the_totals) {
  load(two_wave_rows(), TWO_WAVE_DRAWS);
  board->try_swap(2, 6, 0, 1);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"match_resolved 3 0", "gems_collected 0:3", "match_resolved 3 1",
                                                 "gems_collected 5:3", "obstacles_changed 0", "chain_finished 45 25 1"}));
  EXPECT_FALSE(board->is_busy());
  EXPECT_EQ(board->chain_totals(), ChainTotals{});
  EXPECT_EQ(script->draws, 6);  // one refill draw per emptied cell
  EXPECT_EQ(services.quest_stat("gems_matched"), 6);
  EXPECT_EQ(services.sounds(), std::vector<std::string>{"swap"});
}

TEST_F(ChainTest, fever_switched_on_by_a_handler_counts_from_the_next_group) {
  load(two_wave_rows(), TWO_WAVE_DRAWS);
  board->match_resolved.connect([this](int, int, bool) { board->fever_active = true; });
  board->try_swap(2, 6, 0, 1);
  // Wave 0 was scored before fever began (20) but its gems count double; wave 1 deals 25 × 1.5 = 37.5 → 38.
  EXPECT_EQ(log.lines, (std::vector<std::string>{"match_resolved 3 0", "gems_collected 0:6", "match_resolved 3 1",
                                                 "gems_collected 5:6", "obstacles_changed 0", "chain_finished 58 25 1"}));
  EXPECT_EQ(services.quest_stat("gems_matched"), 6);
}

// Three waves: the two-wave board, then the second refill stands two golds on the gold at (0,3).
TEST_F(ChainTest, a_group_of_three_scores_by_its_wave_and_by_fever) {
  const std::vector<std::uint32_t> draws = {5, 1, 0, 0, 3, 3, 0, 1, 0};
  struct Case {
    const char* name;
    bool fever;
    std::string finished;
  };
  const Case cases[] = {
      {"plain", false, "chain_finished 75 45 2"},  // 20 + 25 + 30; 10 + 15 + 20
      {"fever", true, "chain_finished 113 45 2"},  // 30 + 38 + 45; energy as without
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.lines.clear();
    load(two_wave_rows(), draws);
    board->fever_active = c.fever;
    board->try_swap(2, 6, 0, 1);
    const std::string twice = c.fever ? "6" : "3";
    EXPECT_EQ(log.lines, (std::vector<std::string>{"match_resolved 3 0", "gems_collected 0:" + twice, "match_resolved 3 1",
                                                   "gems_collected 5:" + twice, "match_resolved 3 2",
                                                   "gems_collected 3:" + twice, "obstacles_changed 0", c.finished}));
    EXPECT_EQ(script->draws, 9);
  }
}

TEST_F(ChainTest, fever_is_read_at_each_group_of_one_wave) {
  // A line of sapphires already stands on row 1; the swap adds the ruby line on row 7.
  std::vector<std::string> rows = one_wave_rows();
  rows[1].replace(4, 3, "SSS");
  load(rows);
  board->match_resolved.connect([this](int, int, bool) { board->fever_active = true; });
  board->try_swap(2, 6, 0, 1);
  ASSERT_GE(log.lines.size(), 3u);
  EXPECT_EQ(log.lines[0], "match_resolved 3 0");
  EXPECT_EQ(log.lines[1], "match_resolved 3 0");
  EXPECT_EQ(log.lines.back().rfind("chain_finished 50 20", 0), 0u) << log.lines.back();  // 20 + 30
}

TEST_F(ChainTest, a_swapped_rocket_fires_without_a_line) {
  std::vector<std::string> rows = testing::filler_rows();
  rows[3][3] = '-';
  rows[7][0] = '|';
  load(rows);
  board->try_swap(3, 3, 1, 0);
  ASSERT_GE(log.lines.size(), 3u);
  EXPECT_EQ(log.lines[0], "match_resolved 8 0 special");
  EXPECT_EQ(log.lines[1], "gems_collected 2:2 3:3 4:2");
  EXPECT_EQ(log.lines.back().rfind("chain_finished 60 25", 0), 0u) << log.lines.back();
  EXPECT_EQ(services.quest_stat("specials_used"), 1);
  EXPECT_EQ(services.quest_stat("gems_matched"), 7);
}

TEST_F(ChainTest, a_group_of_four_leaves_a_rocket_on_its_anchor_without_its_ice) {
  std::vector<std::string> rows = one_wave_rows();
  rows[7].replace(0, 4, "RrSR");  // swapping (2,6) down makes R r R R: four, anchor at column 1
  load(rows);
  board->try_swap(2, 6, 0, 1);
  const Piece& anchor = board->board().at({1, 7});
  EXPECT_EQ(anchor.special, Special::ROCKET_H);
  EXPECT_EQ(anchor.gem, 0);
  EXPECT_EQ(anchor.obstacle, Obstacle::NONE);
  EXPECT_EQ(log.lines[0], "match_resolved 4 0 special");
  EXPECT_EQ(log.lines[1], "gems_collected 0:3");  // the anchor is not counted, nor its ice scored
}

TEST_F(ChainTest, a_stuck_board_is_shuffled_before_the_chain_finishes) {
  const Board start = rows_board(stuck_rows());
  auto rng = std::make_unique<testing::ScriptedRng>(testing::ScriptedRng::then_seeded(STUCK_DRAWS, 7));
  board->set_generator(std::move(rng));
  ASSERT_TRUE(board->load_board(start));
  bool stuck_at_shuffle = false;
  board->board_shuffled.connect([&] { stuck_at_shuffle = !vx::has_available_move(board->board()); });
  board->try_swap(0, 7, 1, 0);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"match_resolved 3 0", "gems_collected 0:3", "obstacles_changed 0",
                                                 "board_shuffled", "chain_finished 20 10 0"}));
  EXPECT_TRUE(stuck_at_shuffle);
  EXPECT_FALSE(board->is_busy());
  EXPECT_TRUE(board->has_available_move());
  EXPECT_TRUE(find_all_matches(board->board()).empty());
  EXPECT_NE(rows_of(board->board()), rows_of(start));
}

TEST_F(ChainTest, refused_swaps_emit_invalid_swap_and_change_nothing) {
  std::vector<std::string> rows = one_wave_rows();
  rows[3][3] = '#';
  load(rows);
  const Board before = board->board();
  struct Case {
    const char* name;
    int x, y, dx, dy;
  };
  const Case cases[] = {{"diagonal", 2, 6, 1, 1}, {"two_cells", 2, 6, 0, 2},  {"off_board", 7, 7, 1, 0},
                        {"far_off", -900000, 2, 1, 0}, {"blocker", 3, 2, 0, 1}, {"no_line", 5, 5, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.lines.clear();
    board->try_swap(c.x, c.y, c.dx, c.dy);
    EXPECT_EQ(log.lines, std::vector<std::string>{"invalid_swap"});
    EXPECT_FALSE(board->is_busy());
    EXPECT_EQ(board->board(), before);
    EXPECT_EQ(script->draws, 0);
  }
}

TEST_F(ChainTest, a_locked_board_ignores_swaps_without_a_signal) {
  load(one_wave_rows());
  board->input_locked = true;
  EXPECT_TRUE(board->is_busy());
  board->try_swap(2, 6, 0, 1);
  board->try_swap(0, 0, 1, 1);
  EXPECT_TRUE(log.lines.empty());
}

class ManualChainTest : public ::testing::Test {
protected:
  eng::ManualClock clock;
  MemoryBoardServices services;
  std::unique_ptr<BoardManager> board = std::make_unique<BoardManager>(clock, &services);
  SignalLog log{*board, clock};

  void load(const std::vector<std::string>& rows) {
    board->set_generator(std::make_unique<testing::ScriptedRng>(std::vector<std::uint32_t>{0, 1, 5}, 3));
    ASSERT_TRUE(board->load_board(rows_board(rows)));
  }
};

TEST_F(ManualChainTest, an_accepted_one_wave_swap_waits_swap_destroy_fall_and_refill) {
  load(one_wave_rows());
  board->try_swap(2, 6, 0, 1);
  EXPECT_TRUE(board->is_busy());
  board->try_swap(5, 5, 1, 0);  // ignored while busy
  EXPECT_TRUE(log.lines.empty());
  clock.advance(Balance::SWAP_TIME - 0.001);
  EXPECT_TRUE(log.lines.empty());
  EXPECT_TRUE(clock.run_until_idle());
  EXPECT_EQ(log.lines, (std::vector<std::string>{"match_resolved 3 0", "gems_collected 0:3", "obstacles_changed 0",
                                                 "chain_finished 20 10 0"}));
  const double swap = Balance::SWAP_TIME, destroyed = swap + Balance::DESTROY_TIME;
  const double done = destroyed + 2 * Balance::FALL_TIME;  // gravity, then the refill
  EXPECT_NEAR(log.times[0], swap, 1e-9);
  EXPECT_NEAR(log.times[1], swap, 1e-9);
  EXPECT_NEAR(log.times[2], done, 1e-9);
  EXPECT_NEAR(log.times[3], done, 1e-9);
  EXPECT_FALSE(board->is_busy());
}

// The chest and shuffle waits: a chest that falls onto the bottom row, and a board left stuck.
TEST(ManualChainTiming, chests_and_the_stuck_board_shuffle_wait_their_lengths) {
  std::vector<std::string> chest_rows = stuck_rows();
  chest_rows[4][0] = '$';  // falls three rows onto the bottom row with the column
  const double swap = Balance::SWAP_TIME, destroy = Balance::DESTROY_TIME, fall = Balance::FALL_TIME;
  const double chest = SettleTuning::CHEST_TIME, shuffle = ShuffleTuning::SHUFFLE_TIME;
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    std::vector<std::uint32_t> draws;
    std::vector<std::string> lines;
    std::vector<double> times;
  };
  const double settled = swap + destroy + fall;
  const Case cases[] = {
      {"chest",
       chest_rows,
       {2, 4, 3, 2},  // the filler's colours for rows 0 to 3
       {"match_resolved 3 0", "gems_collected 0:3", "treasure_collected 0", "obstacles_changed 0", "chain_finished 55 10 0"},
       // gravity, the chest, gravity again, the refill
       {swap, swap, settled + chest, settled + chest + 2 * fall, settled + chest + 2 * fall}},
      {"stuck",
       stuck_rows(),
       STUCK_DRAWS,
       {"match_resolved 3 0", "gems_collected 0:3", "obstacles_changed 0", "board_shuffled", "chain_finished 20 10 0"},
       {swap, swap, settled + fall, settled + fall, settled + fall + shuffle}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::ManualClock clock;
    BoardManager board(clock);
    SignalLog log(board, clock);
    board.set_generator(std::make_unique<testing::ScriptedRng>(testing::ScriptedRng::then_seeded(c.draws, 5)));
    ASSERT_TRUE(board.load_board(rows_board(c.rows)));
    board.try_swap(0, 7, 1, 0);
    EXPECT_TRUE(clock.run_until_idle());
    EXPECT_EQ(log.lines, c.lines);
    ASSERT_EQ(log.times.size(), c.times.size());
    for (std::size_t i = 0; i < c.times.size(); ++i) EXPECT_NEAR(log.times[i], c.times[i], 1e-9) << log.lines[i];
    EXPECT_FALSE(board.is_busy());
  }
}

TEST_F(ManualChainTest, a_refused_plain_swap_takes_two_swap_times) {
  load(one_wave_rows());
  const Board before = board->board();
  board->try_swap(5, 5, 1, 0);
  EXPECT_TRUE(board->is_busy());
  clock.advance(2 * Balance::SWAP_TIME - 0.001);
  EXPECT_TRUE(log.lines.empty());
  clock.advance(0.001);
  EXPECT_EQ(log.lines, std::vector<std::string>{"invalid_swap"});
  EXPECT_NEAR(log.times[0], 2 * Balance::SWAP_TIME, 1e-9);
  EXPECT_FALSE(board->is_busy());
  EXPECT_EQ(board->board(), before);
}

TEST_F(ManualChainTest, a_board_freed_mid_chain_emits_nothing_more) {
  load(two_wave_rows());
  std::vector<std::string> after;
  board->try_swap(2, 6, 0, 1);
  clock.advance(0.2);
  EXPECT_EQ(log.lines.size(), 2u);
  board.reset();
  EXPECT_EQ(clock.pending_count(), 0u);  // the chain's timer went with it
  EXPECT_TRUE(clock.run_until_idle());
  EXPECT_EQ(log.lines.size(), 2u);
}

TEST_F(ManualChainTest, a_board_freed_by_its_own_handler_stops_there) {
  load(two_wave_rows());
  board->gems_collected.connect([this](const GemCounts&) { board.reset(); });
  board->try_swap(2, 6, 0, 1);
  EXPECT_TRUE(clock.run_until_idle());
  EXPECT_EQ(log.lines, (std::vector<std::string>{"match_resolved 3 0", "gems_collected 0:3"}));
  EXPECT_EQ(board, nullptr);
}

// The computer player answers chain_finished with its next swap at once: the new chain starts while
// the old one is still returning from its last emit, on every clock.
TEST(BoardManager, a_chain_finished_handler_may_start_the_next_chain) {
  eng::InstantClock instant;
  eng::ManualClock manual;
  for (eng::Clock* clock : {static_cast<eng::Clock*>(&instant), static_cast<eng::Clock*>(&manual)}) {
    SCOPED_TRACE(clock == &instant ? "instant" : "manual");
    BoardManager board(*clock);
    board.set_generator(std::make_unique<testing::ScriptedRng>(testing::ScriptedRng::then_seeded({0, 1, 5}, 11)));
    ASSERT_TRUE(board.load_board(rows_board(one_wave_rows())));
    std::vector<std::vector<int>> finished;
    board.chain_finished.connect([&](int d, int e, int c) {
      finished.push_back({d, e, c});
      if (finished.size() == 1) board.try_swap(7, 0, 0, 1);  // the rocket, which fires along row 1
    });
    board.try_swap(2, 6, 0, 1);
    EXPECT_TRUE(manual.run_until_idle());
    ASSERT_EQ(finished.size(), 2u);
    EXPECT_EQ(finished[0], (std::vector<int>{20, 10, 0}));
    EXPECT_GE(finished[1][0], Balance::ROCKET_DAMAGE);
    EXPECT_FALSE(board.is_busy());
    EXPECT_EQ(board.chain_totals(), ChainTotals{});
    EXPECT_TRUE(find_all_matches(board.board()).empty());
    for (int i = 0; i < Board::CELL_COUNT; ++i) EXPECT_FALSE(board.board().is_empty(Board::cell_of(i)));
  }
}

// Plays the first playable swap in scan order until `moves` chains have run; sums the totals.
struct Played {
  Board board;
  std::vector<int> totals;
};

template <class Settle>
Played play(eng::Clock& clock, Settle settle, int moves) {
  BoardManager board(clock);
  board.set_board_seed(42);
  board.build_board();
  Played out;
  board.chain_finished.connect([&](int d, int e, int c) { out.totals.insert(out.totals.end(), {d, e, c}); });
  for (int m = 0; m < moves; ++m) {
    bool played = false;
    for (int i = 0; i < Board::CELL_COUNT && !played; ++i) {
      const Cell c = Board::cell_of(i);
      for (Cell d : {Cell{1, 0}, Cell{0, 1}}) {
        if (!board.is_swap_playable(c.x, c.y, d.x, d.y)) continue;
        board.try_swap(c.x, c.y, d.x, d.y);
        settle(board);
        played = true;
        break;
      }
    }
    EXPECT_TRUE(played);
  }
  out.board = board.board();
  return out;
}

TEST(BoardManager, the_same_seed_and_swaps_give_the_same_game_on_every_clock) {
  constexpr int MOVES = 25;
  eng::InstantClock instant;
  const Played a = play(instant, [](BoardManager&) {}, MOVES);
  eng::ManualClock manual;
  const Played b = play(manual, [&](BoardManager&) { EXPECT_TRUE(manual.run_until_idle()); }, MOVES);
  eng::EngineClock engine;
  const Played c = play(engine, [&](BoardManager& board) {
        for (int frame = 0; frame < 100000 && board.is_busy(); ++frame) engine.advance(1.0 / 60.0);
      }, MOVES);
  const Played again = play(instant, [](BoardManager&) {}, MOVES);
  ASSERT_EQ(a.totals.size(), 3u * MOVES);
  for (const Played* other : {&b, &c, &again}) {
    EXPECT_EQ(a.board, other->board);
    EXPECT_EQ(a.totals, other->totals);
  }
}

TEST(BoardManager, two_boards_seeded_alike_build_alike_whatever_their_cell_size) {
  eng::InstantClock clock;
  BoardManager a(clock), b(clock);
  a.set_board_seed(0x8000000000000001ull);
  b.set_board_seed(0x8000000000000001ull);
  a.build_board(64.0f);
  b.build_board(85.0f);
  EXPECT_EQ(a.board(), b.board());
}

TEST(BoardManager, a_zero_seed_gives_each_board_a_random_generator_of_its_own) {
  eng::InstantClock clock;
  BoardManager seeded(clock), a(clock), b(clock);
  seeded.set_board_seed(42);
  a.set_board_seed(42);
  a.set_board_seed(0);  // drops the seeded generator too
  b.set_board_seed(0);
  seeded.build_board();
  a.build_board();
  b.build_board();
  // Two entropy-seeded boards coincide with a chance far below one in 6^40.
  EXPECT_NE(a.board(), seeded.board());
  EXPECT_NE(a.board(), b.board());
  EXPECT_TRUE(a.has_available_move());
}

TEST(BoardManager, maps_points_to_cells_and_back) {
  eng::InstantClock clock;
  BoardManager b(clock);
  b.build_board(80.0f);
  EXPECT_EQ(b.cell_to_pos(0, 0), (eng::Vec2{-280.0f, -280.0f}));
  EXPECT_EQ(b.pos_to_cell(b.cell_to_pos(3, 5)), (Cell{3, 5}));
  EXPECT_EQ(b.pos_to_cell({-240.0f, -240.0f}), (Cell{1, 1}));  // on the line: the right and lower cell
  EXPECT_EQ(b.pos_to_cell({-321.0f, 0.0f}), (Cell{-1, -1}));
  EXPECT_EQ(b.pos_to_cell({0.0f, 320.0f}), (Cell{-1, -1}));
  EXPECT_EQ(b.pos_to_cell({1e30f, 0.0f}), (Cell{-1, -1}));
}

}  // namespace
}  // namespace vx
