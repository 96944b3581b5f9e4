// The catalogue of the eleven playable heroes: constant tables, static lookups, no state of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/save_manager.h"
#include "game/progress/hero_data.h"
#include "game/progress/text_lookup.h"

namespace vx {

class HeroDatabase {
 public:
  static constexpr std::size_t HERO_COUNT = 11;
  // The hero every new player owns, and the answer for an id that no hero has.
  static constexpr std::string_view DEFAULT_HERO_ID = "ray";

  HeroDatabase() = delete;

  // Fresh records of all heroes in roster order: ray, luna, mira, flora, freya, volt, aurora, shadow,
  // samurai, dragon, necromancer. Names come from `text` ("hero_name_" + id) when it has the key,
  // else the built-in name; a null `text` is a game without a text service.
  static std::vector<HeroData> all(const TextLookup* text = nullptr);

  // The hero with that id; ray's record (id "ray") for an empty or unknown id. Never fails.
  static HeroData get_by_id(std::string_view hero_id, const TextLookup* text = nullptr);

  // Whether a hero id is one of the roster.
  static bool has_hero(std::string_view hero_id);

  // The id of the hero whose `unlock_hint_stage` is this stage (its first clear unlocks the hero);
  // empty for a stage that unlocks nobody.
  static std::string_view hero_unlocked_by_stage(std::int64_t stage);

  // Whether `hero_id` is in the save's "unlocked_heroes" list, given as read from the save. A missing
  // value (null), or one that is no list, counts as ["ray"]; entries that are not texts are skipped.
  // The roster is not consulted.
  static bool is_unlocked(std::string_view hero_id, const nlohmann::json& unlocked_heroes);
  // The same, reading "unlocked_heroes" from the save store.
  static bool is_unlocked(std::string_view hero_id, const SaveManager& save);

  // Heroes the player does not own, in roster order; with `rarities` given, only those whose rarity is
  // one of them (exact, case-sensitive).
  static std::vector<HeroData> locked_heroes(const nlohmann::json& unlocked_heroes,
                                             const std::vector<std::string>& rarities = {},
                                             const TextLookup* text = nullptr);
  static std::vector<HeroData> locked_heroes(const SaveManager& save, const std::vector<std::string>& rarities = {},
                                             const TextLookup* text = nullptr);
};

}  // namespace vx
