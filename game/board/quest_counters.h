// The rules of the lifetime quest counters ("quests_progress" of the save record) and of the equipped
// board effect ("equipped_effect"), kept apart from the save so that the game's progress service
// and the in-memory services of simulations apply the very same rules.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace vx {

class QuestCounters {
public:
  static constexpr std::string_view QUESTS_PROGRESS_KEY = "quests_progress";
  static constexpr std::string_view EQUIPPED_EFFECT_KEY = "equipped_effect";
  static constexpr std::string_view DEFAULT_EFFECT = "fx_classic";

  // The new "quests_progress" map with `key` raised by `amount`, or nothing for an amount of 0 or
  // less (nothing is then written or announced). A missing counter counts as 0; a stored real is
  // truncated to a whole number first; a value that is not a map starts again from an empty map.
  [[nodiscard]] static std::optional<nlohmann::json> add_stat(const nlohmann::json& progress, std::string_view key,
                                                              int amount);
  // The stored effect id, or "fx_classic" when there is none.
  [[nodiscard]] static std::string equipped_effect_id(const nlohmann::json& stored);
};

}  // namespace vx
