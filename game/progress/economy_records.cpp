// The records' JSON forms, for screens and logs that want the keys.
#include "game/progress/economy_records.h"

#include "engine/io/json.h"

namespace vx {

nlohmann::json OperationResult::to_json() const {
  nlohmann::json out = {{"success", success}};
  if (!success) out["reason"] = reason;
  if (!hero_id.empty()) out["hero_id"] = hero_id;
  if (!item_id.empty()) out["item_id"] = item_id;
  return out;
}

// The value keeps the JSON type it was granted with, so a reader may meet a number or a string
// under the same key.
nlohmann::json ProductReward::to_json() const {
  return {{"kind", kind}, {"value", value}, {"unlocked_hero", unlocked_hero}};
}

nlohmann::json WheelPrize::to_json() const { return {{"kind", kind}, {"amount", amount}, {"item", item}}; }

std::optional<WheelPrize> WheelPrize::from_json(const nlohmann::json& value) {
  if (!value.is_object()) return std::nullopt;
  // The kind alone decides whether the record counts. A missing amount reads as 0 and a missing
  // item as "", and neither is refused.
  WheelPrize prize{eng::json_string(value, "kind", ""), eng::json_int64(value, "amount", 0),
                   eng::json_string(value, "item", "")};
  // A record without a kind reads as "" and is turned away here too.
  if (prize.kind != "gold" && prize.kind != "gems" && prize.kind != "booster" && prize.kind != "chest")
    return std::nullopt;
  return prize;
}

}  // namespace vx
