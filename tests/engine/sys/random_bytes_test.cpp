/*
 * Draws from random_bytes and random_below and checks success, variation and range.
 */
#include "engine/sys/random_bytes.h"

#include <gtest/gtest.h>

#include <array>
#include <set>

namespace eng {
namespace {

TEST(RandomBytes, fills_buffers_with_varying_bytes) {
  std::array<std::uint8_t, 64> a{};
  std::array<std::uint8_t, 64> b{};
  ASSERT_TRUE(random_bytes(a.data(), a.size()));
  ASSERT_TRUE(random_bytes(b.data(), b.size()));
  // Two 512-bit draws agree only if the generator is broken.
  EXPECT_NE(a, b);
  // A null pointer is fine as long as the length is zero.
  EXPECT_TRUE(random_bytes(nullptr, 0));
}

TEST(RandomBytes, random_below_stays_in_range_and_reaches_every_value) {
  std::set<std::uint32_t> seen;
  // With 2000 draws, the chance that one of five values never turns up is about 10 to the power of
  // -193.
  for (int i = 0; i < 2000; ++i) {
    const std::uint32_t v = random_below(5);
    ASSERT_LT(v, 5u);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 5u);
  // No number lies below 0, so a bound of 0 gives 0 as well.
  EXPECT_EQ(random_below(0), 0u);
  EXPECT_EQ(random_below(1), 0u);
}

}  // namespace
}  // namespace eng
