// Pcg32: the generator behind every draw that decides the game (PCG XSH-RR: 64-bit state, 32-bit
// output), seeded like the reference pcg32_srandom_r(&rng, seed, 54). Same numbers on every
// platform: never replace a draw by a std distribution. Looks (idle wobble, particles) use a
// separate instance, which may be seeded from entropy.
#pragma once

#include <cstdint>

namespace eng {

class Pcg32 {
public:
  static constexpr std::uint64_t DEFAULT_STREAM = 54;

  explicit Pcg32(std::uint64_t seed = 0, std::uint64_t stream = DEFAULT_STREAM) { reseed(seed, stream); }

  // Signed seeds convert with two's complement: Pcg32(static_cast<std::uint64_t>(int64_seed)).
  void reseed(std::uint64_t seed, std::uint64_t stream = DEFAULT_STREAM) {
    _state = 0;
    _inc = (stream << 1u) | 1u;
    next();
    _state += seed;
    next();
  }

  // One draw.
  std::uint32_t next() {
    const std::uint64_t old = _state;
    _state = old * MULTIPLIER + _inc;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
  }
  // A pick from n: next() % n, exactly one draw, no rejection. n == 0 gives 0 and still draws once.
  std::uint32_t pick(std::uint32_t n) {
    const std::uint32_t r = next();
    return n == 0 ? 0 : r % n;
  }
  // A real in [0, 1): next() * 2^-32.
  double real() { return static_cast<double>(next()) * (1.0 / 4294967296.0); }

  // The whole state, for saving and restoring a generator exactly.
  std::uint64_t get_state() const { return _state; }
  std::uint64_t get_increment() const { return _inc; }
  static Pcg32 from_state(std::uint64_t state, std::uint64_t increment) {
    Pcg32 r;
    r._state = state;
    r._inc = increment | 1u;
    return r;
  }

  bool operator==(const Pcg32&) const = default;

private:
  static constexpr std::uint64_t MULTIPLIER = 6364136223846793005ULL;
  std::uint64_t _state = 0;
  std::uint64_t _inc = 1;
};

// A seed from the platform's entropy source, for the looks generator, private boards and the
// economy's rolls only: never for a board that anybody must be able to replay.
std::uint64_t seed_from_entropy();

}  // namespace eng
