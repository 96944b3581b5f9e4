// Figures over many simulated battles: a share with its 95 % interval, and running means.
#pragma once

#include <cstdint>

namespace vx::sim {

// A share of successes among trials with its Wilson score interval (sound near 0 and 1 and for
// small counts, where the normal approximation leaves [0, 1]).
struct Share {
  double rate = 0.0;
  double low = 0.0;
  double high = 0.0;
};

// z of a two-sided 95 % interval.
inline constexpr double Z_95 = 1.959963984540054;

// Nothing tried: rate 0 and the whole range [0, 1].
[[nodiscard]] Share wilson_share(std::int64_t successes, std::int64_t trials, double z = Z_95);

class RunningMean {
public:
  void add(double value) {
    ++_count;
    _sum += value;
  }
  [[nodiscard]] std::int64_t count() const { return _count; }
  [[nodiscard]] double mean() const { return _count > 0 ? _sum / static_cast<double>(_count) : 0.0; }

private:
  std::int64_t _count = 0;
  double _sum = 0.0;
};

}  // namespace vx::sim
