// Quest counter and board effect rules.
#include "game/board/quest_counters.h"

#include "engine/io/json.h"

#include <cstdint>
#include <limits>

namespace vx {

std::optional<nlohmann::json> QuestCounters::add_stat(const nlohmann::json& progress, std::string_view key, int amount) {
  if (amount <= 0) return std::nullopt;
  nlohmann::json next = eng::json_object(progress);
  const std::string k(key);
  const std::int64_t old = eng::json_int64(next, k, 0);
  // Counters only grow; one that reached the top of the range stays there.
  const std::int64_t room = std::numeric_limits<std::int64_t>::max() - old;
  next[k] = amount > room ? std::numeric_limits<std::int64_t>::max() : old + amount;
  return next;
}

std::string QuestCounters::equipped_effect_id(const nlohmann::json& stored) {
  const std::string id = eng::json_string(stored, "");
  return id.empty() ? std::string(DEFAULT_EFFECT) : id;
}

}  // namespace vx
