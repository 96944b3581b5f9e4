// The online opponent's moves as this side receives them: read from the relayed record, checked
// against this side's own board and its account of the opponent before anything reaches the board,
// and kept in a bounded queue until it is the opponent's turn and the board is idle.
//
// Both clients run the same checks on their own moves before sending them, so honest play is never
// refused and a forged or out-of-step record cannot act on the board: a swap must be one orthogonal
// step on the board that the board would take, an ability needs the opponent's full energy and is only
// that hero's own, a booster must be a known battle booster on the board, once per opponent turn.
//
// Seeds of the shared board come as exact integers of up to 64 bits; a missing, zero or inexact seed
// gives one fixed seed on both sides, so an online board never falls back to an unseeded generator.
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace vx {

class BoardManager;

enum class RelayedKind { SWAP, ABILITY, BOOSTER, PASS };

struct RelayedMove {
  RelayedKind kind = RelayedKind::PASS;
  int x = 0;
  int y = 0;
  int dx = 0;  // swaps
  int dy = 0;
  std::string ability_id;     // abilities
  std::string booster_kind;   // boosters

  bool operator==(const RelayedMove&) const = default;
};

// A record read, or the reason it cannot be.
struct RelayedRead {
  std::optional<RelayedMove> move;
  std::string reason;  // "" when read
};

// What this side knows of the opponent when a move is applied.
struct OpponentAccount {
  int energy = 0;
  int energy_required = 100;
  std::string ability_id;      // the opponent hero's own ability
  int boosters_this_turn = 0;  // boosters the opponent fired in its current turn
};

class RelayedMoves {
 public:
  static constexpr std::size_t QUEUE_CAPACITY = 16;
  static constexpr std::uint64_t FALLBACK_SEED = 0x5EEDC0DE2D5EEDull;
  static constexpr std::uint64_t PASSIVE_SEED_FACTOR = 7919;
  static constexpr std::uint64_t PASSIVE_SEED_OFFSET = 1234567;

  // "turn_swap" {"x", "y", "dx", "dy"}, "turn_ability" {"ability_id"}, "turn_booster" {"kind" (default
  // "hammer"), "x", "y" (default -1)}, "turn_pass". Coordinates are whole numbers (0 when missing,
  // saturated when huge); anything else is refused with a reason.
  [[nodiscard]] static RelayedRead read(const nlohmann::json& record);
  // "" when the move may be applied now, else why not.
  [[nodiscard]] static std::string check(const RelayedMove& move, const BoardManager& board,
                                         const OpponentAccount& opponent);

  // The board seed of a match record's "board_seed": an exact integer (negative ones in two's
  // complement, unsigned ones up to 2^64 - 1); FALLBACK_SEED when missing, zero or not exact.
  [[nodiscard]] static std::uint64_t board_seed(const nlohmann::json& match);
  // The exact integer of a seed value, or nothing for anything else (reals, texts, ...).
  [[nodiscard]] static std::optional<std::uint64_t> exact_seed(const nlohmann::json& value);
  // The shared passive generator's seed: raw seed × 7919 + 1234567, in unsigned 64-bit arithmetic.
  [[nodiscard]] static std::uint64_t passive_seed(std::uint64_t raw_seed);
};

// Moves waiting for the opponent's turn, oldest first, at most QUEUE_CAPACITY of them.
class RelayedQueue {
 public:
  // False (and the move is dropped) when the queue is full.
  [[nodiscard]] bool push(RelayedMove move);
  [[nodiscard]] std::optional<RelayedMove> pop();
  void clear() { _moves.clear(); }
  [[nodiscard]] std::size_t size() const { return _moves.size(); }
  [[nodiscard]] bool empty() const { return _moves.empty(); }

 private:
  std::deque<RelayedMove> _moves;
};

}  // namespace vx
