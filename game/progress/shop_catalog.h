// Everything the shop sells, grouped by category, priced in gold, gems or a rewarded video.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/progress/catalog_color.h"

namespace vx {

struct ProductRow {
  std::string_view id;              // unique
  std::string_view cat;             // category id
  std::string_view name_key;        // the card's title
  std::string_view price_currency;  // "gold", "gems" or "ad" (a rewarded video)
  int price_amount = 0;             // 0 for "ad"
  // "hero_pack_starter", "hero_pack_elite", "hero", "booster", "cosmetic", "chest", "gold" or "gems".
  std::string_view reward_kind;
  // The reward value is either a text (a hero id, a booster list such as "hammer:2,rocket:2", a
  // cosmetic id or a chest type id) or a number (1 for a hero pack, an amount of gold or gems).
  std::string_view reward_id;       // the text value; empty when the value is a number
  std::int64_t reward_amount = 0;   // the number value; 0 when the value is a text
  CatalogColor color;               // card border and icon

  bool operator==(const ProductRow&) const = default;

  bool has_text_reward() const { return !reward_id.empty(); }

  // Exactly "id", "cat", "name_key", "price_currency", "price_amount", "reward_kind", "reward_value"
  // (the text or the number) and "color".
  nlohmann::json to_json() const;
};

class ShopCatalog {
 public:
  static constexpr std::string_view CAT_HERO_PACKS = "hero_packs";
  static constexpr std::string_view CAT_SKINS = "skins";  // found by id, shown in no tab
  static constexpr std::string_view CAT_BOOSTERS = "boosters";
  static constexpr std::string_view CAT_COSMETICS = "cosmetics";
  static constexpr std::string_view CAT_CHESTS = "chests";
  static constexpr std::string_view CAT_GOLD = "gold";
  static constexpr std::string_view CAT_GEMS = "gems";

  // The shop's tabs, in order; the shop opens on the first. A tab's title is "cat_" + its id.
  static const std::array<std::string_view, 6> CATEGORIES;
  static const std::array<ProductRow, 39> PRODUCTS;

  ShopCatalog() = delete;

  // The rows of that category in table order; empty for an id that is no category.
  static std::vector<ProductRow> products_in(std::string_view category);
  // The first row with that id; empty when none has it.
  static std::optional<ProductRow> get_product(std::string_view product_id);
};

}  // namespace vx
