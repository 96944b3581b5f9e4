// Reading and checking the online opponent's relayed moves; see relayed_moves.h.
#include "game/battle/relayed_moves.h"

#include "engine/io/json.h"
#include "game/battle/battle_rules.h"
#include "game/board/board_manager.h"

#include <cstdlib>

namespace vx {

namespace {

// Turns an opponent's JSON record into a typed move, judges it against the local board and holds
// it until its turn. read() checks only the record's shape, so a move it returns still has to pass
// check(), which looks at the board and the opponent's account without changing either.
// RelayedQueue keeps moves in arrival order between those steps. The seed functions stand apart
// and turn a match's seed into the numbers for the generators.
bool on_board(int x, int y) { return x >= 0 && y >= 0 && x < BoardManager::WIDTH && y < BoardManager::HEIGHT; }

// A coordinate field: a whole number, 0 when missing; a field of another type refuses the record.
std::optional<int> coordinate(const nlohmann::json& record, std::string_view key, int fallback) {
  const eng::Json* value = eng::json_find(record, key);
  if (!value) return fallback;
  // A present field of the wrong type is refused, not replaced by the fallback: 2.0 or "2" fails
  // while a missing field passes.
  if (!value->is_number_integer() && !value->is_number_unsigned()) return std::nullopt;
  return eng::json_int(*value, fallback);
}

}  // namespace

RelayedRead RelayedMoves::read(const nlohmann::json& record) {
  if (!record.is_object()) return {std::nullopt, "not_a_record"};
  // A missing type reads as "" and ends in "unknown_type" below.
  const std::string type = eng::json_string(record, "type", "");
  RelayedMove move;
  if (type == "turn_pass") {
    move.kind = RelayedKind::PASS;
    return {move, ""};
  }
  if (type == "turn_ability") {
    move.kind = RelayedKind::ABILITY;
    move.ability_id = eng::json_string(record, "ability_id", "");
    return {move, ""};
  }
  if (type == "turn_swap" || type == "turn_booster") {
    const bool swap = type == "turn_swap";
    // A booster without a target gets -1, which is off the board: check() then refuses a hammer
    // but lets a storm through.
    const int fallback = swap ? 0 : -1;
    const auto x = coordinate(record, "x", fallback);
    const auto y = coordinate(record, "y", fallback);
    const auto dx = coordinate(record, "dx", 0);
    const auto dy = coordinate(record, "dy", 0);
    // dx and dy count only for swaps, so a malformed one in a booster record does no harm to the
    // read.
    if (!x || !y || (swap && (!dx || !dy))) return {std::nullopt, "bad_coordinates"};
    move.x = *x;
    move.y = *y;
    if (swap) {
      move.kind = RelayedKind::SWAP;
      move.dx = *dx;
      move.dy = *dy;
    } else {
      move.kind = RelayedKind::BOOSTER;
      move.booster_kind = eng::json_string(record, "kind", "hammer");
    }
    return {move, ""};
  }
  return {std::nullopt, "unknown_type"};
}

std::string RelayedMoves::check(const RelayedMove& move, const BoardManager& board, const OpponentAccount& opponent) {
  switch (move.kind) {
    case RelayedKind::PASS:
      return "";
    case RelayedKind::SWAP:
      if (!on_board(move.x, move.y)) return "swap_off_board";
      if (std::abs(move.dx) + std::abs(move.dy) != 1) return "swap_not_one_step";
      if (!on_board(move.x + move.dx, move.y + move.dy)) return "swap_off_board";
      // Asked last, when both cells are known to lie on the board.
      if (!board.is_swap_playable(move.x, move.y, move.dx, move.dy)) return "swap_not_playable";
      return "";
    case RelayedKind::ABILITY:
      if (opponent.energy < opponent.energy_required) return "ability_without_energy";
      if (move.ability_id != opponent.ability_id) return "ability_not_the_heroes";
      return "";
    case RelayedKind::BOOSTER:
      if (!BattleRules::is_battle_booster(move.booster_kind)) return "booster_unknown";
      // The storm needs no target and is sent without one.
      if (move.booster_kind != "storm" && !on_board(move.x, move.y)) return "booster_off_board";
      // Nothing here counts the boosters; the caller must keep boosters_this_turn up to date and
      // start it again each turn.
      if (opponent.boosters_this_turn >= BattleRules::BOOSTERS_PER_TURN) return "booster_over_limit";
      return "";
  }
  return "unknown";
}

std::optional<std::uint64_t> RelayedMoves::exact_seed(const nlohmann::json& value) {
  // The unsigned test must come first: nlohmann's is_number_integer() is true for unsigned values
  // too, and those above the signed range would not survive the signed read. A negative seed
  // wraps, so -1 becomes 2^64 - 1.
  if (value.is_number_unsigned()) return value.get<std::uint64_t>();
  if (value.is_number_integer()) return static_cast<std::uint64_t>(value.get<std::int64_t>());
  return std::nullopt;
}

std::uint64_t RelayedMoves::board_seed(const nlohmann::json& match) {
  const eng::Json* value = match.is_object() ? eng::json_find(match, "board_seed") : nullptr;
  const std::optional<std::uint64_t> seed = value ? exact_seed(*value) : std::nullopt;
  return seed && *seed != 0 ? *seed : FALLBACK_SEED;
}

std::uint64_t RelayedMoves::passive_seed(std::uint64_t raw_seed) {
  // Overflow wraps modulo 2^64, so both sides get the same number from the same raw seed: 1 gives
  // 1242486.
  return raw_seed * PASSIVE_SEED_FACTOR + PASSIVE_SEED_OFFSET;
}

bool RelayedQueue::push(RelayedMove move) {
  // With 16 moves waiting the new one is refused and the older ones keep their places.
  if (_moves.size() >= RelayedMoves::QUEUE_CAPACITY) return false;
  _moves.push_back(std::move(move));
  return true;
}

std::optional<RelayedMove> RelayedQueue::pop() {
  if (_moves.empty()) return std::nullopt;
  RelayedMove move = std::move(_moves.front());
  _moves.pop_front();
  return move;
}

}  // namespace vx
