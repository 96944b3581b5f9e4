// The board's generator: the PCG32 sequence and the draws of picks and shuffles.
#include "game/board/board_rng.h"

#include "tests/game/board/board_test_support.h"

#include <gtest/gtest.h>

#include <array>

namespace vx {
namespace {

TEST(Pcg32BoardRng, seeded_with_42_gives_the_reference_sequence) {
  Pcg32BoardRng rng(42);
  EXPECT_EQ(rng.next(), 0xa15c02b7u);
  EXPECT_EQ(rng.next(), 0x7b47f409u);
  EXPECT_EQ(rng.next(), 0xba1d3330u);
}

TEST(Pcg32BoardRng, seeds_are_unsigned_64_bit) {
  // A negative seed and its two's complement are the same seed.
  Pcg32BoardRng a(static_cast<std::uint64_t>(std::int64_t{-7}));
  Pcg32BoardRng b(0xfffffffffffffff9ull);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(a.next(), b.next());
}

TEST(BoardRng, a_pick_is_one_draw_modulo_n) {
  testing::ScriptedRng rng({17, 17, 5});
  EXPECT_EQ(rng.gem(), 5);       // 17 % 6
  EXPECT_EQ(rng.pick(0), 0);     // still draws
  EXPECT_EQ(rng.pick(3), 2);
  EXPECT_EQ(rng.draws, 3);
}

TEST(BoardRng, a_shuffle_draws_once_per_step_from_the_end) {
  // i = 3: 7 % 4 = 3 (stays); i = 2: 4 % 3 = 1; i = 1: 1 % 2 = 1 (stays).
  testing::ScriptedRng rng({7, 4, 1});
  std::array<int, 4> items = {0, 1, 2, 3};
  rng.shuffle(items.data(), items.size());
  EXPECT_EQ(items, (std::array<int, 4>{0, 2, 1, 3}));
  EXPECT_EQ(rng.draws, 3);
}

}  // namespace
}  // namespace vx
