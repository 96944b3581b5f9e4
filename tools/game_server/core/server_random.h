// The stand-in server's draws (board seeds, who moves first, room codes): splitmix64, seeded from the
// command line for repeatable test runs or at random.
#pragma once

#include <cstdint>

namespace vxserver {

class ServerRandom {
public:
  explicit ServerRandom(std::uint64_t seed) : _state(seed) {}
  std::uint64_t next() {
    std::uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // A board seed that every client reads exactly, JavaScript's numbers included: 1 .. 2^31 - 1.
  std::int64_t board_seed() { return static_cast<std::int64_t>(next() % 0x7FFFFFFEull) + 1; }
  bool coin() { return (next() & 1u) != 0; }
  std::uint32_t below(std::uint32_t n) { return n == 0 ? 0 : static_cast<std::uint32_t>(next() % n); }

private:
  std::uint64_t _state;
};

}  // namespace vxserver
