// Quest counter and board effect rules.
#include "game/core/quest_counters.h"

#include "engine/io/json.h"
#include "game/core/save_numbers.h"

#include <algorithm>

namespace vx {

// Reads and raises lifetime quest counters and picks the equipped board effect, working on copies,
// so the caller must store the map that add_stat returns.
std::optional<nlohmann::json> QuestCounters::add_stat(const nlohmann::json& progress, std::string_view key,
                                                      std::int64_t amount) {
  if (amount <= 0) return std::nullopt;
  nlohmann::json next = eng::json_object(progress);
  // A missing counter, or a damaged one of -5, reads as 0 through stat(), so adding 3 stores 3.
  next[std::string(key)] = add_save_numbers(stat(next, key), amount);
  return next;
}

std::int64_t QuestCounters::stat(const nlohmann::json& progress, std::string_view key) {
  return std::max<std::int64_t>(0, save_number(progress, key, 0));
}

std::string QuestCounters::equipped_effect_id(const nlohmann::json& record) {
  const std::string id = eng::json_string(record, EQUIPPED_EFFECT_KEY, "");
  return id.empty() ? std::string(DEFAULT_EFFECT) : id;
}

}  // namespace vx
