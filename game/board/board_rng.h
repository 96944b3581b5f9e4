// The board's game generator: every draw that decides the game goes through one of these, in the
// order the board's rules make them, so that two boards seeded alike stay identical move for move.
// A pick from n is one 32-bit draw taken modulo n (no rejection); a shuffle draws once per step.
// Tests inject a scripted generator to count and steer the draws.
#pragma once

#include "engine/core/random.h"
#include "game/board/piece_types.h"

#include <cstddef>
#include <cstdint>
#include <utility>

namespace vx {

class BoardRng {
public:
  virtual ~BoardRng() = default;

  // The next 32-bit draw.
  virtual std::uint32_t next() = 0;

  // A whole number in 0..n-1 from one draw; 0 (and still one draw) for n below 1.
  int pick(int n) { return n > 0 ? static_cast<int>(next() % static_cast<std::uint32_t>(n)) : (next(), 0); }
  // One colour draw.
  int gem() { return pick(PieceTypes::GEM_COUNT); }
  // A real in [0, 1) from one draw.
  double real() { return static_cast<double>(next()) * (1.0 / 4294967296.0); }

  // Fisher–Yates from the last entry down: for i from n-1 to 1, j = one pick from i + 1, swap i and j.
  template <class T>
  void shuffle(T* items, std::size_t n) {
    for (std::size_t i = n; i-- > 1;) {
      const auto j = static_cast<std::size_t>(pick(static_cast<int>(i + 1)));
      std::swap(items[i], items[j]);
    }
  }
};

// The engine's PCG32, seeded like the reference pcg32_srandom_r(seed, 54).
class Pcg32BoardRng final : public BoardRng {
public:
  explicit Pcg32BoardRng(std::uint64_t seed) : _pcg(seed) {}
  std::uint32_t next() override { return _pcg.next(); }

private:
  eng::Pcg32 _pcg;
};

}  // namespace vx
