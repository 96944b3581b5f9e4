// The records that the economy's operations answer: the operation result of a paying operation, the
// reward record of a grant, a stored chest entry, and the result and signal record of a shop purchase.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace vx {

// What buy_hero_direct, buy_cosmetic_direct and start_tournament answer. The reason code is also a text
// key: "already_owned", "insufficient_gold", "insufficient_gems" or "unknown" (the last has no text).
struct OperationResult {
  bool success = false;
  std::string reason;   // empty on success
  std::string hero_id;  // buy_hero_direct on success
  std::string item_id;  // buy_cosmetic_direct on success

  bool operator==(const OperationResult&) const = default;

  static OperationResult ok() { return {true, {}, {}, {}}; }
  static OperationResult failed(std::string reason) { return {false, std::move(reason), {}, {}}; }

  // {"success"}, plus "reason" on a failure, "hero_id" or "item_id" on a success that names one.
  nlohmann::json to_json() const;
};

// What one reward grant gave.
struct ProductReward {
  std::string kind;             // "gold", "gems", "chest", "hero", "cosmetic", "booster", a hero pack, "none"
  nlohmann::json value = 0;     // the granted record's value as it stood (an amount or an id); 0 when absent
  std::string unlocked_hero;    // display name of the hero unlocked, or ""

  bool operator==(const ProductReward&) const = default;

  // {"kind", "value", "unlocked_hero"}.
  nlohmann::json to_json() const;
};

// A prize of the lucky wheel: {"kind" ("gold", "gems", "booster", "chest"), "amount", "item" (the
// booster kind or the chest type, else "")}.
struct WheelPrize {
  std::string kind;
  std::int64_t amount = 0;
  std::string item;

  bool operator==(const WheelPrize&) const = default;

  nlohmann::json to_json() const;
  // Nothing unless the value is a record with a known kind.
  static std::optional<WheelPrize> from_json(const nlohmann::json& value);
};

enum class SpinPayment { FREE, GOLD };

// One stored chest, opened by its index in the list.
struct ChestEntry {
  std::string type;          // chest type id
  double obtained_at = 0.0;  // seconds since 1 January 1970, with fraction

  bool operator==(const ChestEntry&) const = default;
};

// The record that `purchase_completed` carries: on success the reward, on failure the reason (and, for
// "free_cooldown", the seconds left).
struct PurchaseRecord {
  ProductReward reward;   // success only
  std::string reason;     // failure only
  std::int64_t remaining = 0;  // "free_cooldown" only

  bool operator==(const PurchaseRecord&) const = default;
};

// What try_purchase answers.
struct PurchaseResult {
  bool success = false;
  std::string reason;      // empty on success and while a video runs
  bool pending = false;    // a rewarded video runs for this purchase; the outcome follows by signal
  std::optional<ProductReward> reward;  // on success
  std::int64_t remaining = 0;           // "free_cooldown": the seconds left

  bool operator==(const PurchaseResult&) const = default;
};

}  // namespace vx
