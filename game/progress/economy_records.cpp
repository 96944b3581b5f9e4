// The records' JSON forms, for screens and logs that want the keys.
#include "game/progress/economy_records.h"

namespace vx {

nlohmann::json OperationResult::to_json() const {
  nlohmann::json out = {{"success", success}};
  if (!success) out["reason"] = reason;
  if (!hero_id.empty()) out["hero_id"] = hero_id;
  if (!item_id.empty()) out["item_id"] = item_id;
  return out;
}

nlohmann::json ProductReward::to_json() const {
  return {{"kind", kind}, {"value", value}, {"unlocked_hero", unlocked_hero}};
}

}  // namespace vx
