/*
 * Pins the number sequence of Pcg32, so a change that would alter seeded results shows up here.
 */
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace eng {
namespace {

TEST(Pcg32, seeded_with_42_gives_the_reference_outputs) {
  Pcg32 rng(42);
  EXPECT_EQ(rng.next(), 0xa15c02b7u);
  EXPECT_EQ(rng.next(), 0x7b47f409u);
  EXPECT_EQ(rng.next(), 0xba1d3330u);
}

TEST(Pcg32, pick_and_real_take_exactly_one_draw_each) {
  Pcg32 a(42);
  Pcg32 b(42);
  EXPECT_EQ(a.pick(7), b.next() % 7u);
  EXPECT_DOUBLE_EQ(a.real(), b.next() / 4294967296.0);
  // Equal generators after the same number of draws show that pick() and real() consumed one each.
  EXPECT_EQ(a, b);
}

TEST(Pcg32, a_negative_seed_converts_with_twos_complement_and_the_state_round_trips) {
  const std::int64_t seed = -1;
  Pcg32 a(static_cast<std::uint64_t>(seed));
  Pcg32 b(0xFFFFFFFFFFFFFFFFull);
  EXPECT_EQ(a.next(), b.next());
  // Both the state and the increment are needed to continue the same sequence.
  Pcg32 copy = Pcg32::from_state(a.get_state(), a.get_increment());
  EXPECT_EQ(copy.next(), a.next());
}

}  // namespace
}  // namespace eng
