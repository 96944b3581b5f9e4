// The shop catalogue: tabs, products per category, lookups, and agreement with the other catalogues.
#include "game/progress/shop_catalog.h"

#include <gtest/gtest.h>

#include <set>

#include <nlohmann/json.hpp>

#include "game/progress/chest_types.h"
#include "game/progress/cosmetics_catalog.h"
#include "game/progress/hero_database.h"

namespace vx {
namespace {

// Checks the shop table against itself and against the hero, cosmetic and chest catalogues.
// Products are reached by category or by their own id, and reward_kind decides how the reward is
// read: as an id, a booster list or a number. Prices and colours are held in the shop rows as well
// as in the other catalogues, so the cross-check is what reveals that one side was changed without
// the other.
std::vector<std::string_view> _ids(const std::vector<ProductRow>& rows) {
  std::vector<std::string_view> ids;
  for (const ProductRow& row : rows) ids.push_back(row.id);
  return ids;
}

// Skins have products but no tab, so a walk over CATEGORIES does not reach them;
// products_in("skins") does.
TEST(ShopCatalog, tabs_open_on_hero_packs_and_leave_out_skins) {
  EXPECT_EQ(ShopCatalog::CATEGORIES,
            (std::array<std::string_view, 6>{"hero_packs", "boosters", "cosmetics", "chests", "gold", "gems"}));
  EXPECT_EQ(ShopCatalog::CATEGORIES.front(), ShopCatalog::CAT_HERO_PACKS);
}

TEST(ShopCatalog, lists_the_products_of_each_category_in_table_order) {
  using V = std::vector<std::string_view>;
  // A product id is not the id of its reward: buy_hero_necro sells the hero necromancer. An
  // unknown or empty category gives an empty list, not an error.
  const std::vector<std::pair<std::string_view, V>> cases = {
      {"hero_packs",
       {"hero_pack_starter", "hero_pack_elite", "buy_hero_luna", "buy_hero_mira", "buy_hero_flora", "buy_hero_freya",
        "buy_hero_volt", "buy_hero_aurora", "buy_hero_shadow", "buy_hero_samurai", "buy_hero_dragon",
        "buy_hero_necro"}},
      {"boosters", {"booster_hammer_3", "booster_rocket_3", "booster_bomb_2", "booster_storm_2", "booster_master"}},
      {"skins",
       {"shop_skin_ray_blue", "shop_skin_ray_shadow", "shop_skin_ray_gold", "shop_skin_luna_crimson",
        "shop_skin_mira_rose", "shop_skin_freya_valkyrie", "shop_skin_volt_cyber"}},
      {"cosmetics",
       {"shop_fx_fire", "shop_fx_frost", "shop_fx_void", "shop_emote_laugh", "shop_emote_crown", "shop_avatar_crown",
        "shop_avatar_dragon"}},
      {"chests", {"chest_common", "chest_rare", "chest_epic", "chest_legendary"}},
      {"gold", {"gold_pile", "gold_bag", "gold_chest"}},
      {"gems", {"gems_ad_free"}},
      {"heroes", {}},
      {"", {}},
  };
  std::size_t total = 0;
  for (const auto& [category, ids] : cases) {
    SCOPED_TRACE(category);
    EXPECT_EQ(_ids(ShopCatalog::products_in(category)), ids);
    total += ids.size();
  }
  // The lists must add up to the whole table. A row with a mistyped category would be missing from
  // every list above and would show up only here.
  EXPECT_EQ(total, ShopCatalog::PRODUCTS.size());
}

TEST(ShopCatalog, looks_products_up_by_their_own_ids) {
  const std::optional<ProductRow> gold_chest = ShopCatalog::get_product("gold_chest");
  ASSERT_TRUE(gold_chest.has_value());
  EXPECT_EQ(gold_chest->reward_kind, "gold");
  EXPECT_EQ(gold_chest->reward_amount, 8000);
  EXPECT_EQ(gold_chest->price_amount, 60);
  const std::optional<ProductRow> legendary = ShopCatalog::get_product("chest_legendary");
  ASSERT_TRUE(legendary.has_value());
  EXPECT_EQ(legendary->reward_id, "legendary");
  EXPECT_EQ(legendary->price_currency, "gems");
  EXPECT_EQ(legendary->price_amount, 260);
  // "fx_fire" is a cosmetic, sold as shop_fx_fire. Looking it up by the reward's id must find
  // nothing, and so must a category-like word.
  for (const char* id : {"fx_fire", "", "heroes"}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(ShopCatalog::get_product(id).has_value());
  }
}

TEST(ShopCatalog, ids_are_unique_and_prices_are_sane) {
  std::set<std::string_view> ids;
  for (const ProductRow& row : ShopCatalog::PRODUCTS) {
    SCOPED_TRACE(std::string(row.id));
    EXPECT_TRUE(ids.insert(row.id).second);
    // The two conditions must agree for each row: a product paid by watching an ad has price 0,
    // and a price of 0 is allowed for nothing else.
    EXPECT_EQ(row.price_currency == "ad", row.price_amount == 0);
  }
}

// What the shop charges for a hero, a cosmetic or a chest must be what the other catalogues say.
TEST(ShopCatalog, agrees_with_the_hero_cosmetic_and_chest_catalogues) {
  for (const ProductRow& row : ShopCatalog::PRODUCTS) {
    SCOPED_TRACE(std::string(row.id));
    if (row.reward_kind == "hero") {
      // This check has to come first, because get_by_id() answers an unknown id with ray, and the
      // comparisons below would then report wrong prices instead of a wrong id. A failed ASSERT
      // also ends the test, so later rows are not looked at.
      ASSERT_TRUE(HeroDatabase::has_hero(row.reward_id));
      const HeroData hero = HeroDatabase::get_by_id(row.reward_id);
      EXPECT_EQ(row.price_currency, hero.unlock_currency);
      EXPECT_EQ(row.price_amount, hero.unlock_price);
      EXPECT_EQ(row.color, hero.theme_color);
    } else if (row.reward_kind == "cosmetic") {
      const std::optional<CosmeticRow> item = CosmeticsCatalog::find_any(row.reward_id);
      ASSERT_TRUE(item.has_value());
      EXPECT_EQ(row.price_currency, item->currency);
      EXPECT_EQ(row.price_amount, item->price);
      EXPECT_EQ(row.color, item->color);
      EXPECT_EQ(row.name_key, item->name_key);
    } else if (row.reward_kind == "chest") {
      ASSERT_TRUE(ChestTypes::is_chest_type(row.reward_id));
      EXPECT_EQ(row.color, ChestTypes::color_for(row.reward_id));
    } else {
      // The remaining kinds carry a number, except boosters, whose reward is a text such as
      // "hammer:2,rocket:2".
      EXPECT_FALSE(row.has_text_reward() && row.reward_kind != "booster");
    }
  }
  // Every locked-at-start hero is on sale, and nobody else.
  std::vector<std::string> for_sale;
  for (const ProductRow& row : ShopCatalog::products_in(ShopCatalog::CAT_HERO_PACKS)) {
    if (row.reward_kind == "hero") for_sale.emplace_back(row.reward_id);
  }
  std::vector<std::string> locked;
  for (const HeroData& hero : HeroDatabase::locked_heroes(nlohmann::json::array({"ray"}))) locked.push_back(hero.id);
  // Both the heroes and their order must match, so the shop rows have to follow the roster. A hero
  // added to the roster fails here until it has a product.
  EXPECT_EQ(for_sale, locked);
}

// The field reward_value changes its JSON type with the kind of reward: a booster pack gives its
// list as text, while a hero pack gives the number 1 and the ad product gives 8. A reader has to
// look at reward_kind before using it.
TEST(ShopCatalog, json_gives_the_reward_value_as_text_or_number) {
  EXPECT_EQ(ShopCatalog::get_product("booster_master")->to_json(), nlohmann::json::parse(R"({
      "id": "booster_master", "cat": "boosters", "name_key": "pack_booster_master", "price_currency": "gems",
      "price_amount": 60, "reward_kind": "booster", "reward_value": "hammer:2,rocket:2,bomb:2,storm:2",
      "color": [1.0, 0.8, 0.25]})"));
  EXPECT_EQ(ShopCatalog::get_product("hero_pack_elite")->to_json()["reward_value"], 1);
  const nlohmann::json ad = ShopCatalog::get_product("gems_ad_free")->to_json();
  EXPECT_EQ(ad["reward_value"], 8);
  EXPECT_EQ(ad["price_currency"], "ad");
  EXPECT_EQ(ad["price_amount"], 0);
}

}  // namespace
}  // namespace vx
