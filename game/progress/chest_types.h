// The four kinds of chest: colours, title key, reward ranges, chance of a hero, and the roll of an opened one.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "game/progress/catalog_color.h"
#include "game/progress/random_draw.h"

namespace vx {

struct ChestTypeRow {
  std::string_view type;  // "common", "rare", "epic" or "legendary"
  CatalogColor color;     // the chest's body
  CatalogColor glow;
  std::string_view i18n_key;
  int gold_min = 0;
  int gold_max = 0;
  int gems_min = 0;
  int gems_max = 0;
  int xp = 0;
  double hero_chance = 0.0;

  bool operator==(const ChestTypeRow&) const = default;

  // Exactly "color", "glow", "i18n_key", "gold_min", "gold_max", "gems_min", "gems_max", "xp",
  // "hero_chance" (the type id is the row's key in the table, not a key of the row).
  nlohmann::json to_json() const;
};

// What an opened chest gives. The economy core decides the hero from `hero_chance` with a draw of its
// own after this roll, and names a won hero in `unlocked_hero_name`.
struct ChestRoll {
  std::string type;
  int gold = 0;
  int gems = 0;
  int xp = 0;
  double hero_chance = 0.0;
  std::string unlocked_hero_name;  // empty unless the economy core granted a hero

  bool operator==(const ChestRoll&) const = default;

  // "type", "gold", "gems", "xp", "hero_chance", and "unlocked_hero_name" only when a hero was won.
  nlohmann::json to_json() const;
};

class ChestTypes {
 public:
  static constexpr std::string_view COMMON = "common";
  static constexpr std::string_view RARE = "rare";
  static constexpr std::string_view EPIC = "epic";
  static constexpr std::string_view LEGENDARY = "legendary";

  // The rows, in the order common, rare, epic, legendary. Only the legendary (golden) chest holds a hero.
  static const std::array<ChestTypeRow, 4> DATA;

  ChestTypes() = delete;

  // Whether the id is one of the four chest types.
  static bool is_chest_type(std::string_view type_id);
  // The row of that type; the common row for any other id.
  static const ChestTypeRow& info(std::string_view type_id);
  static CatalogColor color_for(std::string_view type_id);
  static CatalogColor glow_for(std::string_view type_id);

  // Gold from gold_min..gold_max, then gems from gems_min..gems_max (both bounds included, one draw
  // each, in that order), with the row's xp and hero chance. An unknown id rolls as a common chest, and
  // the roll's type then says "common".
  static ChestRoll roll_reward(std::string_view type_id, RandomDraw& random);
};

}  // namespace vx
