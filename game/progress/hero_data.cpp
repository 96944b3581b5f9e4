// One hero's record: growth per level and its JSON form.
#include "game/progress/hero_data.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace vx {

namespace {

// Clamps a saved level into 1..10 and turns it into steps above level 1; both stat getters
// multiply those steps by a fixed growth and add the level 1 figure. The JSON form carries only
// the level 1 figures, so a reader has to apply the growth itself.
int _levels_above_first(std::int64_t level) {
  // The clamp runs in 64 bits before the narrowing cast, so a huge level cannot wrap: 37 gives 9
  // steps, -4 gives 0.
  return static_cast<int>(std::clamp<std::int64_t>(level, HeroData::MIN_LEVEL, HeroData::MAX_LEVEL)) -
         HeroData::MIN_LEVEL;
}

}  // namespace

int HeroData::effective_max_hp(std::int64_t level) const {
  // For max_hp 1000, level 5 gives 1000 + 60 * 4 = 1240.
  return max_hp + HP_PER_LEVEL * _levels_above_first(level);
}

int HeroData::effective_base_damage(std::int64_t level) const {
  return base_damage + DAMAGE_PER_LEVEL * _levels_above_first(level);
}

nlohmann::json HeroData::to_json() const {
  return nlohmann::json{
      {"id", id},
      {"display_name", display_name},
      {"rarity", rarity},
      {"max_hp", max_hp},
      {"base_damage", base_damage},
      {"energy_required", energy_required},
      {"ability_id", ability_id},
      {"ability_i18n_key", ability_i18n_key},
      {"ability_color", ability_color.to_json()},
      {"ability_icon", ability_icon},
      {"fx_style", fx_style},
      {"pvp_passive_id", pvp_passive_id},
      {"pvp_passive_key", pvp_passive_key},
      {"unlock_currency", unlock_currency},
      {"unlock_price", unlock_price},
      {"unlock_hint_stage", unlock_hint_stage},
      {"theme_color", theme_color.to_json()},
  };
}

}  // namespace vx
