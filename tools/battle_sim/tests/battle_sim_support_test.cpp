// The simulator's figures: the 95 % interval of a share and the trace hash of a battle.
#include "tools/battle_sim/battle_trace.h"
#include "tools/battle_sim/sim_stats.h"

#include "tests/game/board/board_test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace vx::sim {
namespace {

// Pins the simulator's figures to known numbers and checks that the trace hash reacts to what it
// is fed. The interval and the running mean are compared with worked values. The hash is first
// tied to FNV-1a byte by byte, then run over small made-up records that differ from a base in one
// input each, so a failure names the input that was lost.
TEST(SimStats, wilson_interval_of_a_share) {
  struct Case {
    const char* name;
    std::int64_t wins, games;
    double rate, low, high;
  };
  const Case cases[] = {
      {"half", 50, 100, 0.5, 0.4038, 0.5962},
      {"none_of_ten", 0, 10, 0.0, 0.0, 0.2775},
      {"all_of_ten", 10, 10, 1.0, 0.7225, 1.0},
      {"two_thousand_games", 1200, 2000, 0.6, 0.5784, 0.6212},
      {"no_games", 0, 0, 0.0, 0.0, 1.0},
      {"more_wins_than_games_counts_as_all", 12, 10, 1.0, 0.7225, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Share s = wilson_share(c.wins, c.games);
    // The rate is a plain quotient and must match almost exactly; the bounds in the table are
    // rounded to four decimals, hence the wider tolerance.
    EXPECT_NEAR(s.rate, c.rate, 1e-12);
    EXPECT_NEAR(s.low, c.low, 1e-4);
    EXPECT_NEAR(s.high, c.high, 1e-4);
  }
  RunningMean m;
  // Before any value the mean is 0, not a division by zero.
  EXPECT_EQ(m.mean(), 0.0);
  for (const double v : {3.0, 4.0, 8.0}) m.add(v);
  EXPECT_EQ(m.count(), 3);
  EXPECT_DOUBLE_EQ(m.mean(), 5.0);
}

TEST(BattleTrace, hashes_bytes_as_fnv_1a_and_words_from_the_lowest_byte) {
  TraceHash a;
  a.mix_byte('a');
  EXPECT_EQ(a.value(), 0xaf63dc4c8601ec8cULL);  // FNV-1a 64 of "a"
  TraceHash word;
  word.mix(0x6261);  // "ab" and six zero bytes
  TraceHash bytes;
  // The explicit length 8 keeps the zero bytes; built from the literal alone, the string would end
  // after "ab".
  for (const char c : std::string("ab\0\0\0\0\0\0", 8)) bytes.mix_byte(static_cast<std::uint8_t>(c));
  EXPECT_EQ(word.value(), bytes.value());
}

TEST(BattleTrace, every_record_and_its_order_changes_the_hash) {
  const Board board = testing::rows_board(testing::filler_rows());
  Board iced = board;
  iced.at({3, 4}).obstacle = Obstacle::ICE;
  Board recoloured = board;
  // The case needs a filler board whose cell (0, 0) is not already a ruby, or this copy would hash
  // like the original.
  recoloured.at({0, 0}).gem = static_cast<std::int8_t>(Gem::RUBY);

  const auto trace = [&](Side side, int x, int player_hp, int enemy_energy, const Board& b) {
    TraceHash h;
    h.mix_move(side, x, 2, 1, 0);
    h.mix_chain(player_hp, 10, 900, enemy_energy, b);
    return h.value();
  };
  const std::uint64_t base = trace(Side::PLAYER, 1, 1000, 0, board);
  // The same input again gives the same value, so nothing carries over between runs.
  EXPECT_EQ(trace(Side::PLAYER, 1, 1000, 0, board), base);
  struct Case {
    const char* name;
    std::uint64_t hash;
  };
  const Case differ[] = {
      {"the_other_side", trace(Side::FOE, 1, 1000, 0, board)},
      {"another_cell", trace(Side::PLAYER, 2, 1000, 0, board)},
      {"hit_points", trace(Side::PLAYER, 1, 999, 0, board)},
      {"the_foes_energy", trace(Side::PLAYER, 1, 1000, 20, board)},
      {"an_obstacle", trace(Side::PLAYER, 1, 1000, 0, iced)},
      {"a_colour", trace(Side::PLAYER, 1, 1000, 0, recoloured)},
  };
  for (const Case& c : differ) {
    SCOPED_TRACE(c.name);
    EXPECT_NE(c.hash, base);
  }
  EXPECT_NE(board_hash(board), board_hash(iced));
  EXPECT_EQ(board_hash(board), board_hash(Board(board)));

  // The same two moves in opposite order: a hash that merely summed its records would miss this.
  TraceHash ab;
  ab.mix_move(Side::PLAYER, 1, 2, 1, 0);
  ab.mix_move(Side::FOE, 3, 4, 0, 1);
  TraceHash ba;
  ba.mix_move(Side::FOE, 3, 4, 0, 1);
  ba.mix_move(Side::PLAYER, 1, 2, 1, 0);
  EXPECT_NE(ab.value(), ba.value());
}

}  // namespace
}  // namespace vx::sim
