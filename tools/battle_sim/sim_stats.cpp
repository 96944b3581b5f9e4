// The Wilson score interval.
#include "tools/battle_sim/sim_stats.h"

#include <algorithm>
#include <cmath>

namespace vx::sim {

// Counts successes above trials as all of them, and clips the interval to [0, 1], where rounding
// could push it just outside. At 0 of 10 it still reaches up to 0.2775.
Share wilson_share(std::int64_t successes, std::int64_t trials, double z) {
  if (trials <= 0) return {0.0, 0.0, 1.0};
  const double n = static_cast<double>(trials);
  const double p = static_cast<double>(std::clamp<std::int64_t>(successes, 0, trials)) / n;
  const double z2 = z * z;
  const double centre = (p + z2 / (2.0 * n)) / (1.0 + z2 / n);
  const double half = z * std::sqrt(p * (1.0 - p) / n + z2 / (4.0 * n * n)) / (1.0 + z2 / n);
  return {p, std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

}  // namespace vx::sim
