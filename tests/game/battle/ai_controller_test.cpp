// The computer player: how it scores swaps on small crafted boards, how it ranks them, how often it
// takes a weaker move at each skill, the order of its draws, and that it leaves the board alone.
#include "game/battle/ai_controller.h"

#include "engine/core/clock.h"
#include "game/board/board_manager.h"
#include "game/board/board_setup.h"
#include "tests/game/board/board_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vx {
namespace {

using testing::rows_board;
using testing::ScriptedRng;

// The filler (no line, no square, no move) is
//   EGAEGAEG / AEGAEGAE / GAEGAEGA, repeated down the board;
// each fixture lays R, S and T pieces or specials over it.
const std::vector<std::string> FILLER = {"EGAEGAEG", "AEGAEGAE", "GAEGAEGA", "EGAEGAEG",
                                         "AEGAEGAE", "GAEGAEGA", "EGAEGAEG", "AEGAEGAE"};

std::vector<std::string> with_rows(std::vector<std::pair<int, std::string>> rows) {
  std::vector<std::string> out = FILLER;
  for (auto& [y, row] : rows) out[static_cast<std::size_t>(y)] = row;
  return out;
}

std::optional<AIMove> find_move(const AIMoveList& moves, int x, int y, Cell dir) {
  for (const AIMove& m : moves)
    if (m.x == x && m.y == y && m.dir == dir) return m;
  return std::nullopt;
}

bool same_swap(const AIMove& a, const AIMove& b) { return a.x == b.x && a.y == b.y && a.dir == b.dir; }

constexpr Cell RIGHT{1, 0};
constexpr Cell DOWN{0, 1};

TEST(AIController, swaps_are_scored_by_length_shape_and_specials) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, std::string>> rows;
    int x, y;
    Cell dir;
    int len;        // 0: not a candidate
    double bonus;
    double score;   // with a random part of 0
    std::optional<Gem> paint_21 = std::nullopt;  // a colour for the special at (2, 1)
  };
  const Case cases[] = {
      {"line_of_three", {{0, "RRARGAEG"}}, 2, 0, RIGHT, 3, 0, 3},
      {"covered_piece_keeps_its_colour", {{0, "RRArGAEG"}}, 2, 0, RIGHT, 3, 0, 3},
      {"crossing_lines_of_three", {{2, "RRERAEGA"}, {3, "EGREGAEG"}, {4, "AERAEGAE"}}, 2, 2, RIGHT, 3, 10, 13},
      {"square", {{0, "RRAEGAEG"}, {1, "RERAEGAE"}}, 1, 1, RIGHT, 4, 7, 16},
      {"line_of_four", {{0, "RRARGAEG"}, {1, "AERAEGAE"}}, 2, 0, DOWN, 4, 0, 9},
      {"line_of_five", {{0, "RRARRAEG"}, {1, "AERAEGAE"}}, 2, 0, DOWN, 5, 0, 15},
      {"rainbow_with_a_plain_piece", {{3, "EGA@GAEG"}}, 3, 3, RIGHT, 5, 15, 30},
      {"lightning_with_a_plain_piece", {{3, "EGA!GAEG"}}, 3, 3, RIGHT, 5, 14, 29},
      {"rocket_with_a_bomb", {{3, "EGA-*AEG"}}, 3, 3, RIGHT, 5, 13, 28},
      {"rocket_lends_its_colour_to_a_line", {{0, "RRAEGAEG"}, {1, "AE-AEGAE"}}, 2, 0, DOWN, 3, 6, 9, Gem::RUBY},
      {"rocket_without_a_line", {{0, "RRAEGAEG"}, {1, "AE-AEGAE"}}, 2, 0, DOWN, 0, 0, 0},
      {"rainbow_beside_a_crate", {{3, "EGA@#AEG"}}, 3, 3, RIGHT, 0, 0, 0},
      {"rainbow_beside_a_stone", {{3, "EGA@OAEG"}}, 3, 3, RIGHT, 0, 0, 0},
      {"rainbow_beside_an_empty_cell", {{3, "EGA@.AEG"}}, 3, 3, RIGHT, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board board = rows_board(with_rows(c.rows));
    if (c.paint_21) board.at({2, 1}).gem = static_cast<std::int8_t>(*c.paint_21);
    const Cell a{c.x, c.y};
    const Cell b{c.x + c.dir.x, c.y + c.dir.y};
    EXPECT_EQ(AIController::simulate(board, a, b), (SwapOutcome{c.len, c.bonus}));
    EXPECT_EQ(AIController::simulate(board, b, a), (SwapOutcome{c.len, c.bonus})) << "the pair, either way round";

    ScriptedRng zero;  // every random part 0
    const AIMoveList moves = AIController::all_legal_moves(board, zero);
    const auto m = find_move(moves, c.x, c.y, c.dir);
    if (c.len == 0) {
      EXPECT_FALSE(m.has_value());
      continue;
    }
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->match_len, c.len);
    EXPECT_DOUBLE_EQ(m->bonus, c.bonus);
    EXPECT_DOUBLE_EQ(m->score, c.score);
  }
}

// A line of five at the top (15) and a square at the bottom (4 + 7 + 5 = 16); smaller lines about.
const std::vector<std::string> FIVE_AND_SQUARE = {
    "RRARRAEG",  // R R . R R with an R below the gap: a line of five
    "AERAEGAE",
    "GAEGAEGA",
    "EGAEGTTG",  // T T with a T below-right: a line of three
    "AEGAEGAT",
    "SSEGAEGA",  // S S over S . S: a square
    "SGSEGAEG",
    "AEGAEGAE",
};

TEST(AIController, ranks_by_score_and_breaks_ties_with_the_random_part) {
  const Board board = rows_board(FIVE_AND_SQUARE);
  // With no chance of a mistake the square wins over the line of five, whatever the random parts.
  for (std::uint64_t seed = 1; seed <= 50; ++seed) {
    Pcg32BoardRng rng(seed);
    const auto d = AIController::decide(board, Difficulty::HARD, 1, 8, rng);
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->rank, 0);
    EXPECT_TRUE(same_swap(d->move, AIMove{1, 6, RIGHT})) << "seed " << seed;
    EXPECT_NEAR(d->move.score, 16.25, 0.25);
  }

  // Two lines of three and nothing else: the second candidate in scan order wins when its random
  // part is the larger, the first when the parts are equal.
  const Board twins = rows_board(with_rows({{0, "RRARGAEG"}, {4, "SSGSEGAE"}}));
  ScriptedRng zero;
  const AIMoveList moves = AIController::all_legal_moves(twins, zero);
  ASSERT_EQ(moves.size(), 2u);
  ScriptedRng second_larger({0, 0x80000000u, 0xffffffffu});  // random parts 0 and 0.25; no mistake
  const auto d = AIController::decide(twins, Difficulty::NORMAL, 0, 1, second_larger);
  ASSERT_TRUE(d.has_value());
  EXPECT_TRUE(same_swap(d->move, moves[1]));
  ScriptedRng equal({7, 7, 0xffffffffu});
  EXPECT_TRUE(same_swap(AIController::decide(twins, Difficulty::NORMAL, 0, 1, equal)->move, moves[0]));
}

TEST(AIController, mistake_chance_follows_difficulty_tier_and_level) {
  struct Case {
    const char* name;
    Difficulty difficulty;
    int tier, level;
    double chance;
  };
  const Case cases[] = {
      {"easy_start", Difficulty::EASY, 0, 1, 0.45},
      {"easy_floor", Difficulty::EASY, 4, 9, 0.24},
      {"easy_far_below_floor", Difficulty::EASY, 4, 40, 0.24},
      {"normal_level_three_is_free", Difficulty::NORMAL, 0, 3, 0.2},
      {"normal_tier_two_level_five", Difficulty::NORMAL, 2, 5, 0.2 - 0.06 - 0.03},
      {"normal_floor", Difficulty::NORMAL, 4, 11, 0.04},
      {"hard_level_six", Difficulty::HARD, 0, 6, 0.005},
      {"hard_tier_one_level_eight", Difficulty::HARD, 1, 8, 0.0},
      {"unknown_difficulty", static_cast<Difficulty>(9), 0, 1, 0.2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(AIController::mistake_chance_for(c.difficulty, c.tier, c.level), c.chance, 1e-12);
  }
}

// Many calls on one board with several candidates and one clear best: the share of calls that did
// not play the best move is the mistake chance, and a mistake reaches only as far as the skill lets.
TEST(AIController, share_of_weaker_moves_matches_the_chance) {
  const Board board = rows_board(FIVE_AND_SQUARE);
  ScriptedRng zero;
  const AIMoveList plain = AIController::all_legal_moves(board, zero);
  ASSERT_GE(plain.size(), 6u);
  // The best by length, shape and specials alone, ahead of every other by a whole point, so that no
  // random part can reorder the top.
  const AIMove best{1, 6, RIGHT};
  for (const AIMove& m : plain) {
    if (same_swap(m, best)) continue;
    ASSERT_LE(m.score + 1.0, find_move(plain, 1, 6, RIGHT)->score);
  }

  struct Case {
    const char* name;
    Difficulty difficulty;
    int tier, level;
    int furthest_rank;  // how far down the ranking a mistake may go
  };
  const int n = static_cast<int>(plain.size());
  const Case cases[] = {
      {"easy", Difficulty::EASY, 0, 1, n - 1},
      {"normal", Difficulty::NORMAL, 0, 1, 3},
      {"hard", Difficulty::HARD, 0, 1, 3},
      {"normal_in_tier_two_at_level_five", Difficulty::NORMAL, 2, 5, 3},
      {"hard_in_tier_one_at_level_eight", Difficulty::HARD, 1, 8, 0},
  };
  constexpr int CALLS = 20000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double chance = AIController::mistake_chance_for(c.difficulty, c.tier, c.level);
    Pcg32BoardRng rng(20261231);
    int weaker = 0;
    std::vector<int> by_rank(static_cast<std::size_t>(n), 0);
    for (int i = 0; i < CALLS; ++i) {
      const auto d = AIController::decide(board, c.difficulty, c.tier, c.level, rng);
      ASSERT_TRUE(d.has_value());
      if (!same_swap(d->move, best)) ++weaker;
      ASSERT_LE(d->rank, c.furthest_rank);
      ++by_rank[static_cast<std::size_t>(d->rank)];
    }
    // Four standard deviations of the share over this many calls, and never less than half a point.
    const double tolerance = std::max(0.005, 4.0 * std::sqrt(chance * (1.0 - chance) / CALLS));
    EXPECT_NEAR(static_cast<double>(weaker) / CALLS, chance, tolerance);
    EXPECT_EQ(weaker, CALLS - by_rank[0]);
    // Mistakes spread evenly over the ranks they may reach.
    for (int r = 1; r <= c.furthest_rank; ++r) {
      const double expected = chance / c.furthest_rank;
      EXPECT_NEAR(static_cast<double>(by_rank[static_cast<std::size_t>(r)]) / CALLS, expected,
                  std::max(0.005, 4.0 * std::sqrt(expected * (1.0 - expected) / CALLS)))
          << "rank " << r;
    }
  }
}

TEST(AIController, draws_one_real_per_candidate_then_the_roll_then_the_pick) {
  const Board board = rows_board(FIVE_AND_SQUARE);
  ScriptedRng zero;
  const int n = static_cast<int>(AIController::all_legal_moves(board, zero).size());
  ASSERT_EQ(zero.draws, n);

  // A roll of 0 is a mistake at any chance above 0: one more draw picks the weaker move.
  std::vector<std::uint32_t> script(static_cast<std::size_t>(n), 0u);
  script.push_back(0u);  // the roll
  script.push_back(2u);  // the pick: 1 + 2 % 3
  ScriptedRng mistaken(script);
  const auto d = AIController::decide(board, Difficulty::NORMAL, 0, 1, mistaken);
  ASSERT_TRUE(d.has_value());
  EXPECT_EQ(mistaken.draws, n + 2);
  EXPECT_EQ(d->rank, 3);
  EXPECT_EQ(d->candidates, n);

  // A roll at the top of the range is never a mistake, and no pick is drawn.
  std::vector<std::uint32_t> calm(static_cast<std::size_t>(n), 0u);
  calm.push_back(0xffffffffu);
  ScriptedRng steady(calm);
  EXPECT_EQ(AIController::decide(board, Difficulty::EASY, 0, 1, steady)->rank, 0);
  EXPECT_EQ(steady.draws, n + 1);
}

TEST(AIController, a_single_candidate_is_always_played) {
  const Board board = rows_board(with_rows({{0, "RRARGAEG"}}));
  ScriptedRng zero;
  ASSERT_EQ(AIController::all_legal_moves(board, zero).size(), 1u);
  Pcg32BoardRng rng(5);
  for (int i = 0; i < 500; ++i) {
    const auto d = AIController::decide(board, Difficulty::EASY, 0, 1, rng);
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->rank, 0);
    EXPECT_TRUE(same_swap(d->move, AIMove{2, 0, RIGHT}));
  }
}

TEST(AIController, the_node_reads_its_board_and_never_changes_it) {
  eng::InstantClock clock;
  BoardManager bm(clock);
  AIController ai;
  EXPECT_FALSE(ai.choose_move().has_value()) << "no board yet";

  ai.setup(&bm, Difficulty::HARD, 2, -4);
  EXPECT_EQ(ai.enemy_level, 1);
  EXPECT_EQ(ai.arena_tier, 2);
  EXPECT_EQ(ai.difficulty, Difficulty::HARD);

  ASSERT_TRUE(bm.load_board(rows_board(FILLER)));
  EXPECT_FALSE(ai.choose_move().has_value()) << "no candidate on a board without a move";

  // Boards with specials, ice, slime, crates and stones, and seeded full boards.
  std::vector<Board> boards = {rows_board({"R@RS-SE#", "rGAr*aEG", "GAE0AE1A", "EG!EOAoG",
                                           "AEGAEGAE", "$AEGAE|A", "EGAEGAEG", "AE.AEGAE"})};
  for (std::uint64_t seed = 1; seed <= 5; ++seed) {
    Board b;
    Pcg32BoardRng fill(seed);
    NullBoardPresenter cues;
    fill_board(b, fill, cues);
    boards.push_back(b);
  }
  Pcg32BoardRng battle_rng(99);
  ai.set_generator(&battle_rng);
  for (const Board& b : boards) {
    ASSERT_TRUE(bm.load_board(b));
    const Board before = bm.board();
    for (int i = 0; i < 300; ++i) {
      const auto m = ai.choose_move();
      ASSERT_TRUE(m.has_value());
      EXPECT_TRUE(bm.is_swap_playable(m->x, m->y, m->dir.x, m->dir.y)) << m->x << "," << m->y;
    }
    EXPECT_EQ(bm.board(), before);
  }
}

TEST(AIController, the_same_generator_seed_gives_the_same_moves) {
  eng::InstantClock clock;
  BoardManager bm(clock);
  bm.set_board_seed(31);
  bm.build_board();
  const auto play = [&](std::uint64_t seed) {
    AIController ai;
    ai.setup(&bm, Difficulty::EASY);
    ai.reseed(seed);
    std::vector<AIMove> moves;
    for (int i = 0; i < 200; ++i) moves.push_back(*ai.choose_move());
    return moves;
  };
  EXPECT_EQ(play(8), play(8));
  EXPECT_NE(play(8), play(9));

  // The battle's own PCG32 serves as well, and advances by exactly the draws taken.
  eng::Pcg32 battle_rng(8);
  AIController ai;
  ai.setup(&bm, Difficulty::EASY);
  ai.set_generator(&battle_rng);
  Pcg32BoardRng same(8);
  ScriptedRng zero;
  const auto n = static_cast<int>(AIController::all_legal_moves(bm.board(), zero).size());
  const auto expected = AIController::decide(bm.board(), Difficulty::EASY, 0, 1, same);
  const auto got = ai.decide();
  ASSERT_TRUE(got && expected);
  EXPECT_EQ(got->move, expected->move);
  eng::Pcg32 counted(8);
  for (int i = 0; i < n + 1 + (got->rank > 0 ? 1 : 0); ++i) counted.next();
  EXPECT_EQ(battle_rng, counted);
  ai.set_generator(static_cast<eng::Pcg32*>(nullptr));
  ai.reseed(8);
  EXPECT_EQ(ai.choose_move(), play(8).front()) << "back on its own generator";
}

}  // namespace
}  // namespace vx
