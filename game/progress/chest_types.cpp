// The four kinds of chest and the roll of an opened one.
#include "game/progress/chest_types.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace vx {

// Keeps the chest table and turns a type id into a row, a colour or a rolled reward. The colour
// getters and the roll all go through info, which falls back to the first row, so the common chest
// must stay first. The roll draws the amounts from the caller's random source and copies the rest
// from the row.
constinit const std::array<ChestTypeRow, 4> ChestTypes::DATA = {{
    {ChestTypes::COMMON, {0.7, 0.75, 0.82}, {1.0, 1.0, 1.0}, "chest_common", 45, 90, 0, 2, 6, 0.0},
    {ChestTypes::RARE, {0.35, 0.7, 1.0}, {0.55, 0.85, 1.0}, "chest_rare", 110, 200, 2, 5, 12, 0.0},
    {ChestTypes::EPIC, {0.8, 0.45, 1.0}, {0.9, 0.6, 1.0}, "chest_epic", 240, 420, 6, 12, 22, 0.0},
    {ChestTypes::LEGENDARY, {1.0, 0.78, 0.25}, {1.0, 0.92, 0.45}, "chest_legendary", 500, 900, 15, 30, 45, 0.12},
}};

nlohmann::json ChestTypeRow::to_json() const {
  return nlohmann::json{
      {"color", color.to_json()},
      {"glow", glow.to_json()},
      {"i18n_key", i18n_key},
      {"gold_min", gold_min},
      {"gold_max", gold_max},
      {"gems_min", gems_min},
      {"gems_max", gems_max},
      {"xp", xp},
      {"hero_chance", hero_chance},
  };
}

nlohmann::json ChestRoll::to_json() const {
  nlohmann::json roll{
      {"type", type}, {"gold", gold}, {"gems", gems}, {"xp", xp}, {"hero_chance", hero_chance},
  };
  // The key is left out, not written empty, so a reader must test for it; a roll fresh from
  // roll_reward does not have it.
  if (!unlocked_hero_name.empty()) roll["unlocked_hero_name"] = unlocked_hero_name;
  return roll;
}

bool ChestTypes::is_chest_type(std::string_view type_id) {
  return std::any_of(DATA.begin(), DATA.end(), [&](const ChestTypeRow& row) { return row.type == type_id; });
}

const ChestTypeRow& ChestTypes::info(std::string_view type_id) {
  const auto it = std::find_if(DATA.begin(), DATA.end(), [&](const ChestTypeRow& row) { return row.type == type_id; });
  return it == DATA.end() ? DATA.front() : *it;
}

CatalogColor ChestTypes::color_for(std::string_view type_id) { return info(type_id).color; }

CatalogColor ChestTypes::glow_for(std::string_view type_id) { return info(type_id).glow; }

ChestRoll ChestTypes::roll_reward(std::string_view type_id, RandomDraw& random) {
  const ChestTypeRow& row = info(type_id);
  ChestRoll roll;
  // Taken from the row, not from type_id, so that the type and the amounts agree after a fallback.
  roll.type = std::string(row.type);
  // Swapping these two draws would change the result for the same random sequence. An epic chest
  // gives 240..420 gold, then 6..12 gems.
  roll.gold = static_cast<int>(random.range(row.gold_min, row.gold_max));
  roll.gems = static_cast<int>(random.range(row.gems_min, row.gems_max));
  roll.xp = row.xp;
  roll.hero_chance = row.hero_chance;
  return roll;
}

}  // namespace vx
