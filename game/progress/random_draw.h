// The source of draws that catalogue rolls use, so that a test can script them and the game can pass its
// own generator.
#pragma once

#include <cstdint>

namespace vx {

class RandomDraw {
 public:
  virtual ~RandomDraw() = default;

  // One 32-bit draw.
  virtual std::uint32_t next() = 0;

  // A whole number from lo to hi, both included: one draw, taken modulo the width of the range, with
  // no rejection, the same on every platform. A range of one value still takes its draw, so the sequence
  // never depends on the widths; an empty range (hi below lo) answers lo without drawing.
  std::int64_t range(std::int64_t lo, std::int64_t hi) {
    if (hi < lo) return lo;
    // Unsigned arithmetic keeps even the widest range well defined.
    const std::uint64_t width = static_cast<std::uint64_t>(hi) - static_cast<std::uint64_t>(lo) + 1u;
    const std::uint64_t draw = width == 0 ? next() : next() % width;
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(lo) + draw);
  }
};

// Lets any generator with `next()` (the game's PCG32 among them) stand behind a RandomDraw.
// It holds a reference, so the generator's own state advances.
template <class Generator>
class RandomDrawOf final : public RandomDraw {
 public:
  explicit RandomDrawOf(Generator& generator) : _generator(generator) {}

  std::uint32_t next() override { return static_cast<std::uint32_t>(_generator.next()); }

 private:
  Generator& _generator;
};

}  // namespace vx
