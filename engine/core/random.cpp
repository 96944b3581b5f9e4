// Entropy for generators that decide nothing anybody must be able to replay.
#include "engine/core/random.h"

#include <random>

namespace eng {

std::uint64_t seed_from_entropy() {
  std::random_device device;
  const std::uint64_t hi = device();
  const std::uint64_t lo = device();
  return (hi << 32u) ^ lo;
}

}  // namespace eng
