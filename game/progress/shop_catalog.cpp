// The shop's products and their lookups.
#include "game/progress/shop_catalog.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace vx {

namespace {

using S = ShopCatalog;

// A product whose reward value is a text.
constexpr ProductRow _item(std::string_view id, std::string_view cat, std::string_view name_key,
                           std::string_view currency, int price, std::string_view kind, std::string_view value,
                           CatalogColor color) {
  // The values follow the field order of ProductRow, so reordering its fields means changing both
  // helpers. The text must not be empty, because has_text_reward tells the two sorts of reward
  // apart by that alone.
  return {id, cat, name_key, currency, price, kind, value, 0, color};
}

// A product whose reward value is a number.
constexpr ProductRow _amount(std::string_view id, std::string_view cat, std::string_view name_key,
                             std::string_view currency, int price, std::string_view kind, std::int64_t value,
                             CatalogColor color) {
  // The empty text is what marks the reward as a number.
  return {id, cat, name_key, currency, price, kind, {}, value, color};
}

}  // namespace

// CAT_SKINS is left out on purpose of the tabs, though PRODUCTS has rows in it. Both tables are
// constinit, so they are ready before any dynamic initialisation runs and other static objects may
// read them. Their sizes are written out by hand here and in the header: a row too many does not
// compile, but a row too few does and leaves a blank entry at the end, so change the size together
// with the rows.
constinit const std::array<std::string_view, 6> ShopCatalog::CATEGORIES = {
    S::CAT_HERO_PACKS, S::CAT_BOOSTERS, S::CAT_COSMETICS, S::CAT_CHESTS, S::CAT_GOLD, S::CAT_GEMS,
};

// A hero product costs what its hero's unlock costs and wears the hero's colour; a cosmetic product
// the price and colour of its cosmetic row; a chest product the chest's body colour.
constinit const std::array<ProductRow, 39> ShopCatalog::PRODUCTS = {
    _amount("hero_pack_starter", S::CAT_HERO_PACKS, "pack_hero_starter", "gems", 150, "hero_pack_starter", 1,
            {0.45, 0.78, 1.0}),
    _amount("hero_pack_elite", S::CAT_HERO_PACKS, "pack_hero_elite", "gems", 300, "hero_pack_elite", 1,
            {1.0, 0.76, 0.22}),
    _item("buy_hero_luna", S::CAT_HERO_PACKS, "hero_offer_luna", "gold", 1500, "hero", "luna", {0.48, 0.74, 1.0}),
    _item("buy_hero_mira", S::CAT_HERO_PACKS, "hero_offer_mira", "gold", 2000, "hero", "mira", {0.2, 0.86, 0.78}),
    _item("buy_hero_flora", S::CAT_HERO_PACKS, "hero_offer_flora", "gold", 2600, "hero", "flora",
          {0.34, 0.86, 0.48}),
    _item("buy_hero_freya", S::CAT_HERO_PACKS, "hero_offer_freya", "gold", 3400, "hero", "freya",
          {0.45, 0.85, 1.0}),
    _item("buy_hero_volt", S::CAT_HERO_PACKS, "hero_offer_volt", "gold", 4200, "hero", "volt", {1.0, 0.84, 0.18}),
    _item("buy_hero_aurora", S::CAT_HERO_PACKS, "hero_offer_aurora", "gems", 320, "hero", "aurora",
          {0.95, 0.5, 0.92}),
    _item("buy_hero_shadow", S::CAT_HERO_PACKS, "hero_offer_shadow", "gems", 180, "hero", "shadow",
          {0.62, 0.36, 0.9}),
    _item("buy_hero_samurai", S::CAT_HERO_PACKS, "hero_offer_samurai", "gems", 220, "hero", "samurai",
          {0.82, 0.86, 0.96}),
    _item("buy_hero_dragon", S::CAT_HERO_PACKS, "hero_offer_dragon", "gems", 380, "hero", "dragon",
          {0.96, 0.3, 0.32}),
    _item("buy_hero_necro", S::CAT_HERO_PACKS, "hero_offer_necro", "gems", 450, "hero", "necromancer",
          {0.55, 0.28, 0.78}),
    _item("booster_hammer_3", S::CAT_BOOSTERS, "pack_booster_hammer", "gold", 300, "booster", "hammer:3",
          {1.0, 0.62, 0.2}),
    _item("booster_rocket_3", S::CAT_BOOSTERS, "pack_booster_rocket", "gold", 450, "booster", "rocket:3",
          {0.95, 0.32, 0.3}),
    _item("booster_bomb_2", S::CAT_BOOSTERS, "pack_booster_bomb", "gems", 20, "booster", "bomb:2",
          {0.66, 0.4, 1.0}),
    _item("booster_storm_2", S::CAT_BOOSTERS, "pack_booster_storm", "gems", 25, "booster", "storm:2",
          {1.0, 0.55, 0.12}),
    _item("booster_master", S::CAT_BOOSTERS, "pack_booster_master", "gems", 60, "booster",
          "hammer:2,rocket:2,bomb:2,storm:2", {1.0, 0.8, 0.25}),
    _item("shop_skin_ray_blue", S::CAT_SKINS, "skin_ray_blue", "gold", 450, "cosmetic", "skin_ray_blue",
          {0.2, 0.72, 1.0}),
    _item("shop_skin_ray_shadow", S::CAT_SKINS, "skin_ray_shadow", "gems", 40, "cosmetic", "skin_ray_shadow",
          {0.62, 0.3, 0.95}),
    _item("shop_skin_ray_gold", S::CAT_SKINS, "skin_ray_gold", "gems", 65, "cosmetic", "skin_ray_gold",
          {1.0, 0.84, 0.18}),
    _item("shop_skin_luna_crimson", S::CAT_SKINS, "skin_luna_crimson", "gold", 500, "cosmetic",
          "skin_luna_crimson", {0.95, 0.25, 0.45}),
    _item("shop_skin_mira_rose", S::CAT_SKINS, "skin_mira_rose", "gold", 450, "cosmetic", "skin_mira_rose",
          {1.0, 0.48, 0.68}),
    _item("shop_skin_freya_valkyrie", S::CAT_SKINS, "skin_freya_valkyrie", "gems", 55, "cosmetic",
          "skin_freya_valkyrie", {0.95, 0.8, 0.25}),
    _item("shop_skin_volt_cyber", S::CAT_SKINS, "skin_volt_cyber", "gems", 50, "cosmetic", "skin_volt_cyber",
          {0.16, 0.95, 0.78}),
    _item("shop_fx_fire", S::CAT_COSMETICS, "fx_fire", "gold", 350, "cosmetic", "fx_fire", {1.0, 0.48, 0.14}),
    _item("shop_fx_frost", S::CAT_COSMETICS, "fx_frost", "gems", 30, "cosmetic", "fx_frost", {0.35, 0.86, 1.0}),
    _item("shop_fx_void", S::CAT_COSMETICS, "fx_void", "gems", 50, "cosmetic", "fx_void", {0.75, 0.38, 1.0}),
    _item("shop_emote_laugh", S::CAT_COSMETICS, "emote_laugh", "gold", 250, "cosmetic", "emote_laugh",
          {1.0, 0.82, 0.24}),
    _item("shop_emote_crown", S::CAT_COSMETICS, "emote_crown", "gems", 40, "cosmetic", "emote_crown",
          {0.85, 0.52, 1.0}),
    _item("shop_avatar_crown", S::CAT_COSMETICS, "avatar_crown", "gold", 350, "cosmetic", "avatar_crown",
          {1.0, 0.8, 0.22}),
    _item("shop_avatar_dragon", S::CAT_COSMETICS, "avatar_dragon", "gems", 45, "cosmetic", "avatar_dragon",
          {0.95, 0.28, 0.32}),
    _item("chest_common", S::CAT_CHESTS, "chest_common", "gold", 250, "chest", "common", {0.7, 0.75, 0.82}),
    _item("chest_rare", S::CAT_CHESTS, "chest_rare", "gems", 45, "chest", "rare", {0.35, 0.7, 1.0}),
    _item("chest_epic", S::CAT_CHESTS, "chest_epic", "gems", 110, "chest", "epic", {0.8, 0.45, 1.0}),
    _item("chest_legendary", S::CAT_CHESTS, "chest_legendary", "gems", 260, "chest", "legendary",
          {1.0, 0.78, 0.25}),
    _amount("gold_pile", S::CAT_GOLD, "pack_gold_pile", "gems", 10, "gold", 1000, {1.0, 0.82, 0.3}),
    _amount("gold_bag", S::CAT_GOLD, "pack_gold_bag", "gems", 25, "gold", 3000, {1.0, 0.82, 0.3}),
    _amount("gold_chest", S::CAT_GOLD, "pack_gold_chest", "gems", 60, "gold", 8000, {1.0, 0.82, 0.3}),
    _amount("gems_ad_free", S::CAT_GEMS, "pack_gems_ad", "ad", 0, "gems", 8, {0.45, 0.92, 0.62}),
};

// The JSON library copies the views into strings of its own, so the result does not depend on the
// row. Price and reward stay separate: "gold_pile" has price_currency "gems" and price_amount 10,
// with reward_kind "gold" and reward_value 1000.
nlohmann::json ProductRow::to_json() const {
  nlohmann::json row{
      {"id", id},
      {"cat", cat},
      {"name_key", name_key},
      {"price_currency", price_currency},
      {"price_amount", price_amount},
      {"reward_kind", reward_kind},
      {"color", color.to_json()},
  };
  // The type of "reward_value" varies, so a reader must check it or go by "reward_kind":
  // "booster_hammer_3" writes the text "hammer:3", "gold_bag" the number 3000. The choice rests on
  // the text being present, not on the kind, so a new reward kind needs no change here.
  if (has_text_reward()) {
    row["reward_value"] = reward_id;
  } else {
    row["reward_value"] = reward_amount;
  }
  return row;
}

// Matches the row's category, not its currency: "gems" gives the one product that grants gems, not
// all those priced in gems. "skins" works too, although it is no tab, and gives seven rows.
std::vector<ProductRow> ShopCatalog::products_in(std::string_view category) {
  std::vector<ProductRow> rows;
  // copy_if keeps the table's order, so the order of the rows in PRODUCTS decides the order of the
  // result.
  std::copy_if(PRODUCTS.begin(), PRODUCTS.end(), std::back_inserter(rows),
               [&](const ProductRow& row) { return row.cat == category; });
  return rows;
}

// Takes a product id, not the id of what it grants: "buy_hero_luna" is found, "luna" is not. Do
// not build one from the other, since "buy_hero_necro" grants the hero "necromancer".
std::optional<ProductRow> ShopCatalog::get_product(std::string_view product_id) {
  // The scan stops at the first match, so a second row with the same id could never be reached
  // through here.
  const auto it = std::find_if(PRODUCTS.begin(), PRODUCTS.end(),
                               [&](const ProductRow& row) { return row.id == product_id; });
  if (it == PRODUCTS.end()) return std::nullopt;
  // A copy of the row, whose views still point at string literals and so outlive it.
  return *it;
}

}  // namespace vx
