// One hero's record: stats at level 1, growth per level, ability, passive, price and colours.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "game/progress/catalog_color.h"

namespace vx {

// A plain value built afresh by every catalogue lookup; whoever asked owns it and may change it.
struct HeroData {
  static constexpr int MIN_LEVEL = 1;
  static constexpr int MAX_LEVEL = 10;
  static constexpr int HP_PER_LEVEL = 60;
  static constexpr int DAMAGE_PER_LEVEL = 2;

  std::string id;
  std::string display_name;  // in the language that was current when the record was built
  std::string rarity;        // "Rare", "Epic" or "Legendary" ("Common" exists as a rarity, no hero has it)
  int max_hp = 0;            // at level 1
  int base_damage = 0;       // at level 1
  int energy_required = 100;
  std::string ability_id;
  std::string ability_i18n_key;  // "ab_" + ability_id
  CatalogColor ability_color;    // the theme colour
  std::string ability_icon;
  std::string fx_style;          // "fire", "stars", "heal", "frost", "lightning", "slash" or "void"
  std::string pvp_passive_id;
  std::string pvp_passive_key;   // "pvp_" + id
  std::string unlock_currency;   // "free", "gold" or "gems"
  int unlock_price = 0;
  int unlock_hint_stage = 0;     // the stage whose first clear unlocks the hero; 0 for none
  CatalogColor theme_color;

  bool operator==(const HeroData&) const = default;

  // Hit points and damage figure at a level. Levels outside 1..10 (a damaged save) count as the
  // nearest of the two, so the figures never run past the top level or below level 1.
  int effective_max_hp(std::int64_t level) const;
  int effective_base_damage(std::int64_t level) const;

  // The record's fields under their own names; colours as [r, g, b].
  nlohmann::json to_json() const;
};

}  // namespace vx
