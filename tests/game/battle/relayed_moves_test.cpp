// The opponent's relayed moves before they reach the board: reading the records, each check with the
// board and the opponent's account, the bounded queue, and the shared seeds.
#include "game/battle/relayed_moves.h"

#include "engine/core/clock.h"
#include "game/board/board_manager.h"
#include "game/board/board_text.h"

#include <gtest/gtest.h>

#include <string>

namespace vx {
namespace {

using nlohmann::json;

// No line stands; swapping (0, 0) with (1, 0) lines up three rubies on the top row.
const std::vector<std::string> ROWS = {"RSRRAEGT", "GATSEGAS", "AEGTSAET", "TGAESTGA",
                                       "SATGAEST", "EGSATGAE", "GTEGSAET", "ASGTEGTA"};

// A fatal failure in SetUp keeps the test body from running, so no test works on a board that did
// not load.
class RelayedMovesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    board.set_board_seed(5);
    const auto loaded = board_from_rows(ROWS);
    // Checked before the dereference below, since the rows may fail to parse.
    ASSERT_TRUE(loaded.has_value());
    ASSERT_TRUE(board.load_board(*loaded));
  }
  // Declared before the board, because members are built in this order and the board's initialiser
  // uses the clock.
  eng::InstantClock clock;
  BoardManager board{clock};
};

// An empty reason and a present move go together: a readable record gives both, a refused one
// gives a reason and no move.
TEST_F(RelayedMovesTest, RecordsAreReadOrRefusedWithAReason) {
  struct Case {
    json record;
    std::string reason;
    RelayedMove move;
  };
  // Defaults depend on the type: a bare swap reads as cell (0, 0), a bare booster as cell (-1, -1)
  // with the kind "hammer". Coordinates are not converted, so 1.5 is not rounded and "1" is not
  // parsed.
  const Case cases[] = {
      {{{"type", "turn_swap"}, {"x", 1}, {"y", 2}, {"dx", -1}, {"dy", 0}}, "", {RelayedKind::SWAP, 1, 2, -1, 0, "", ""}},
      {{{"type", "turn_swap"}}, "", {RelayedKind::SWAP, 0, 0, 0, 0, "", ""}},  // missing fields are 0
      {{{"type", "turn_booster"}}, "", {RelayedKind::BOOSTER, -1, -1, 0, 0, "", "hammer"}},
      {{{"type", "turn_ability"}, {"ability_id", "fire_strike"}}, "", {RelayedKind::ABILITY, 0, 0, 0, 0, "fire_strike", ""}},
      {{{"type", "turn_pass"}}, "", {RelayedKind::PASS, 0, 0, 0, 0, "", ""}},
      {{{"type", "turn_swap"}, {"x", 1.5}}, "bad_coordinates", {}},
      {{{"type", "turn_swap"}, {"dx", "1"}}, "bad_coordinates", {}},
      {{{"type", "teleport"}}, "unknown_type", {}},
      {json::array({1, 2}), "not_a_record", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record.dump());
    const RelayedRead read = RelayedMoves::read(c.record);
    EXPECT_EQ(read.reason, c.reason);
    if (c.reason.empty()) {
      // Stops the test before the next line would dereference an empty optional.
      ASSERT_TRUE(read.move.has_value());
      EXPECT_EQ(*read.move, c.move);
    } else {
      EXPECT_FALSE(read.move.has_value());
    }
  }
}

TEST_F(RelayedMovesTest, EachMoveIsCheckedAgainstTheBoardAndTheOpponent) {
  // Holds 100 energy of the 100 needed and has used no booster this turn; rows that need another
  // account write their own, such as 99 energy or one booster used.
  const OpponentAccount ready{100, 100, "nightfall", 0};
  struct Case {
    std::string name;
    RelayedMove move;
    OpponentAccount opponent;
    std::string reason;
  };
  // Both ends of a swap must lie on the 8 x 8 board: from x 8 a step of -1 lands on 7 but starts
  // outside, and from x 7 a step of 1 ends on 8. Swapping (4, 0) with (5, 0) turns "RSRRAEGT" into
  // "RSRREAGT", which lines up nothing. Storm passes with cell (-1, -1), where rocket is refused.
  const Case cases[] = {
      {"playable swap", {RelayedKind::SWAP, 0, 0, 1, 0}, ready, ""},
      {"the same pair from the other side", {RelayedKind::SWAP, 1, 0, -1, 0}, ready, ""},
      {"a swap the board refuses", {RelayedKind::SWAP, 4, 0, 1, 0}, ready, "swap_not_playable"},
      {"diagonal", {RelayedKind::SWAP, 0, 0, 1, 1}, ready, "swap_not_one_step"},
      {"no step", {RelayedKind::SWAP, 0, 0, 0, 0}, ready, "swap_not_one_step"},
      {"two cells", {RelayedKind::SWAP, 0, 0, 2, 0}, ready, "swap_not_one_step"},
      {"off the board", {RelayedKind::SWAP, 8, 0, -1, 0}, ready, "swap_off_board"},
      {"onto the edge", {RelayedKind::SWAP, 7, 3, 1, 0}, ready, "swap_off_board"},
      {"ability with full energy", {RelayedKind::ABILITY, 0, 0, 0, 0, "nightfall", ""}, ready, ""},
      {"ability one short", {RelayedKind::ABILITY, 0, 0, 0, 0, "nightfall", ""}, {99, 100, "nightfall", 0},
       "ability_without_energy"},
      {"another hero's ability", {RelayedKind::ABILITY, 0, 0, 0, 0, "fire_strike", ""}, ready, "ability_not_the_heroes"},
      {"hammer on the board", {RelayedKind::BOOSTER, 3, 3, 0, 0, "", "hammer"}, ready, ""},
      {"storm without a cell", {RelayedKind::BOOSTER, -1, -1, 0, 0, "", "storm"}, ready, ""},
      {"rocket off the board", {RelayedKind::BOOSTER, -1, -1, 0, 0, "", "rocket"}, ready, "booster_off_board"},
      {"a campaign booster", {RelayedKind::BOOSTER, 3, 3, 0, 0, "", "shuffle"}, ready, "booster_unknown"},
      {"an unknown kind", {RelayedKind::BOOSTER, 3, 3, 0, 0, "", "laser"}, ready, "booster_unknown"},
      {"a second booster in the turn", {RelayedKind::BOOSTER, 3, 3, 0, 0, "", "bomb"}, {100, 100, "nightfall", 1},
       "booster_over_limit"},
      {"pass", {RelayedKind::PASS}, ready, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All rows share one board, so a check that changed it could alter the result of later rows.
    EXPECT_EQ(RelayedMoves::check(c.move, board, c.opponent), c.reason);
  }
}

TEST_F(RelayedMovesTest, TheQueueKeepsSixteenInOrderAndDropsTheRest) {
  RelayedQueue queue;
  // Each move carries its index as x, so the pops below can tell the order.
  for (int i = 0; i < 16; ++i) EXPECT_TRUE(queue.push({RelayedKind::SWAP, i, 0, 1, 0}));
  EXPECT_FALSE(queue.push({RelayedKind::PASS}));
  EXPECT_EQ(queue.size(), 16u);
  // Popping 0 and then 1 shows that the oldest move leaves first and that the refused push
  // displaced nothing.
  EXPECT_EQ(queue.pop()->x, 0);
  EXPECT_EQ(queue.pop()->x, 1);
  // Two pops leave 14 moves, so there is room again.
  EXPECT_TRUE(queue.push({RelayedKind::PASS}));
}

TEST_F(RelayedMovesTest, SeedsAreExactUnsignedIntegersAndNeverZero) {
  struct Case {
    json match;
    std::uint64_t board, passive;
  };
  const std::uint64_t F = RelayedMoves::FALLBACK_SEED;
  // The passive seed is the raw seed * 7919 + 1234567 in 64 unsigned bits: 77 gives 1844330, and
  // all bits set wraps round to 1234567 - 7919 = 1226648. A seed of -1 is taken by its bits, hence
  // the same results as the largest value.
  const Case cases[] = {
      {json::object(), F, 1234567},
      {{{"board_seed", 0}}, F, 1234567},
      {{{"board_seed", 12.0}}, F, 1234567},  // not an exact integer
      {{{"board_seed", "77"}}, F, 1234567},
      {{{"board_seed", 77}}, 77, 77 * 7919 + 1234567},
      {{{"board_seed", -1}}, 0xFFFFFFFFFFFFFFFFull, 0xFFFFFFFFFFFFFFFFull * 7919 + 1234567},
      {{{"board_seed", 18446744073709551615ull}}, 0xFFFFFFFFFFFFFFFFull, 0xFFFFFFFFFFFFFFFFull * 7919 + 1234567},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.match.dump());
    EXPECT_EQ(RelayedMoves::board_seed(c.match), c.board);
    // Looked up only when present, as operator[] on a const json must not be given a missing key.
    const json* raw = c.match.contains("board_seed") ? &c.match["board_seed"] : nullptr;
    // The passive seed starts from the raw value, with 0 for a missing or inexact one, and not
    // from FALLBACK_SEED; that is why those rows expect plain 1234567.
    const std::uint64_t raw_seed = raw ? RelayedMoves::exact_seed(*raw).value_or(0) : 0;
    EXPECT_EQ(RelayedMoves::passive_seed(raw_seed), c.passive);
  }
}

}  // namespace
}  // namespace vx
