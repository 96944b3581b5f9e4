// A battle's trace hash: a 64-bit FNV-1a over what decided the battle, word by word (each word's eight
// bytes from the lowest), so that two runs of one seed can be compared by one number: every move
// with its side and cells, and after every chain both sides' hit points and energy and the board.
#pragma once

#include "game/board/board.h"

#include <cstdint>

namespace vx::sim {

enum class Side : std::uint8_t { PLAYER = 0, FOE = 1 };

class TraceHash {
public:
  static constexpr std::uint64_t OFFSET = 0xcbf29ce484222325ULL;
  static constexpr std::uint64_t PRIME = 0x100000001b3ULL;

  void mix_byte(std::uint8_t byte) {
    _hash ^= byte;
    _hash *= PRIME;
  }
  void mix(std::uint64_t word) {
    for (int i = 0; i < 8; ++i) mix_byte(static_cast<std::uint8_t>(word >> (8 * i)));
  }
  void mix_signed(std::int64_t value) { mix(static_cast<std::uint64_t>(value)); }

  // A move: tag, side, cell and step.
  void mix_move(Side side, int x, int y, int dx, int dy);
  // After a chain: both sides' hit points and energy, then the board.
  void mix_chain(int player_hp, int player_energy, int enemy_hp, int enemy_energy, const Board& board);
  // Every cell in scan order (piece id, colour, special, obstacle and its hit points), then the next id.
  void mix_board(const Board& board);

  [[nodiscard]] std::uint64_t value() const { return _hash; }

private:
  std::uint64_t _hash = OFFSET;
};

// The board alone, on a fresh hash.
[[nodiscard]] std::uint64_t board_hash(const Board& board);

}  // namespace vx::sim
