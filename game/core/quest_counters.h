// The rules of the lifetime quest counters ("quests_progress" of the save record) and of the equipped
// board effect ("equipped_effect"), in one place, so that the game's progress service and the in-memory
// services of simulations apply the very same rules.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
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
  // less (nothing is then written or announced). The old value is read as stat() reads it; the sum
  // saturates at MAX_SAVE_NUMBER. A value that is not a map starts again from an empty map.
  [[nodiscard]] static std::optional<nlohmann::json> add_stat(const nlohmann::json& progress, std::string_view key,
                                                              std::int64_t amount);
  // A counter of the "quests_progress" map: a missing one or anything but a number counts as 0, a
  // stored real is truncated, a negative one (a damaged file) reads as 0.
  [[nodiscard]] static std::int64_t stat(const nlohmann::json& progress, std::string_view key);
  // The "equipped_effect" of a save record, or "fx_classic" when it is absent, empty or not a text.
  [[nodiscard]] static std::string equipped_effect_id(const nlohmann::json& record);
};

}  // namespace vx
