// The cosmetics catalogue: the four lists, their lookups and fallbacks.
#include "game/progress/cosmetics_catalog.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "game/progress/hero_database.h"

namespace vx {
namespace {

// Checks the cosmetics catalogue as plain data and as a set of lookups, with no save or manager
// involved. The first tests walk the four lists and hold rules over their rows, while the later
// ones go through the lookups and the JSON forms. A missing skin answers an empty optional, but a
// missing emote or avatar answers a default row. The helper is a template because the length is
// part of each array's type.
template <std::size_t N>
void _expect_kind(const std::array<CosmeticRow, N>& rows, CosmeticKind kind) {
  for (const CosmeticRow& row : rows) {
    SCOPED_TRACE(std::string(row.id));
    EXPECT_EQ(row.kind, kind);
    EXPECT_EQ(row.name_key, row.id);
    EXPECT_EQ(row.is_free(), row.price == 0);
  }
}

TEST(CosmeticsCatalog, every_list_holds_rows_of_its_own_kind) {
  _expect_kind(CosmeticsCatalog::SKINS, CosmeticKind::SKIN);
  _expect_kind(CosmeticsCatalog::EMOTES, CosmeticKind::EMOTE);
  _expect_kind(CosmeticsCatalog::AVATARS, CosmeticKind::AVATAR);
  _expect_kind(CosmeticsCatalog::EFFECTS, CosmeticKind::EFFECT);
}

TEST(CosmeticsCatalog, ids_are_unique_and_five_rows_are_free) {
  // One set spans all four lists, since find_any takes an id without a kind and a repeated id
  // would make its answer depend on search order.
  std::set<std::string_view> ids;
  std::vector<std::string_view> free;
  auto collect = [&](const auto& rows) {
    for (const CosmeticRow& row : rows) {
      EXPECT_TRUE(ids.insert(row.id).second) << row.id;
      if (row.is_free()) free.push_back(row.id);
    }
  };
  collect(CosmeticsCatalog::SKINS);
  collect(CosmeticsCatalog::EMOTES);
  collect(CosmeticsCatalog::AVATARS);
  collect(CosmeticsCatalog::EFFECTS);
  EXPECT_EQ(ids.size(), 24u);
  // The free ids are compared in order, so this follows both the collect calls above and the row
  // order within each list.
  EXPECT_EQ(free, (std::vector<std::string_view>{"skin_ray_default", "emote_gg", "emote_fire", "avatar_flame",
                                                 "fx_classic"}));
}

TEST(CosmeticsCatalog, skins_dress_only_the_heroes_that_have_them) {
  std::map<std::string, int> per_hero;
  for (const CosmeticRow& skin : CosmeticsCatalog::SKINS) {
    EXPECT_TRUE(HeroDatabase::has_hero(skin.hero_id)) << skin.id;
    ++per_hero[std::string(skin.hero_id)];
  }
  // The counts add up to eight skins; a new skin, even for a hero already listed, has to be
  // entered here.
  EXPECT_EQ(per_hero, (std::map<std::string, int>{{"ray", 4}, {"luna", 1}, {"mira", 1}, {"freya", 1}, {"volt", 1}}));
  // The free default skin wears ray's own colour.
  EXPECT_EQ(CosmeticsCatalog::get_skin("skin_ray_default")->color, HeroDatabase::get_by_id("ray").theme_color);
}

TEST(CosmeticsCatalog, lookups_answer_their_fallbacks) {
  EXPECT_EQ(CosmeticsCatalog::get_skin("skin_volt_cyber")->price, 50);
  EXPECT_FALSE(CosmeticsCatalog::get_skin("emote_gg").has_value());  // an emote is no skin
  EXPECT_FALSE(CosmeticsCatalog::get_skin("").has_value());
  // The last id is a real avatar: get_emote looks only among emotes, so it falls back just as it
  // does for an unknown id.
  for (const char* id : {"", "emote_unknown", "avatar_crown"}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(CosmeticsCatalog::get_emote(id).id, "emote_gg");
  }
  EXPECT_EQ(CosmeticsCatalog::get_emote("emote_wow").icon, "\U0001F929");
  EXPECT_EQ(CosmeticsCatalog::get_avatar("avatar_dragon").price, 45);
  EXPECT_EQ(CosmeticsCatalog::get_avatar("nobody").id, "avatar_flame");
}

TEST(CosmeticsCatalog, find_any_searches_all_four_lists) {
  const std::vector<std::pair<std::string, CosmeticKind>> found = {{"skin_ray_gold", CosmeticKind::SKIN},
                                                                   {"emote_crown", CosmeticKind::EMOTE},
                                                                   {"avatar_crown", CosmeticKind::AVATAR},
                                                                   {"fx_void", CosmeticKind::EFFECT}};
  for (const auto& [id, kind] : found) {
    SCOPED_TRACE(id);
    const std::optional<CosmeticRow> row = CosmeticsCatalog::find_any(id);
    // ASSERT ends the test here on a miss, because the next lines dereference the optional.
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->id, id);
    EXPECT_EQ(row->kind, kind);
  }
  // Ids match whole, so a hero's id or a longer prefixed string finds nothing.
  for (const char* id : {"shop_fx_fire", "", "ray"}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(CosmeticsCatalog::find_any(id).has_value());
  }
}

TEST(CosmeticsCatalog, json_forms_add_the_keys_of_their_kind) {
  const nlohmann::json skin = CosmeticsCatalog::get_skin("skin_luna_crimson")->to_json();
  EXPECT_EQ(skin, nlohmann::json::parse(R"({"id": "skin_luna_crimson", "name_key": "skin_luna_crimson",
      "color": [0.95, 0.25, 0.45], "currency": "gold", "price": 500, "hero_id": "luna"})"));
  const nlohmann::json emote = CosmeticsCatalog::get_emote("emote_angry").to_json();
  EXPECT_EQ(emote["bubble_key"], "emote_txt_angry");
  EXPECT_EQ(emote["icon"], "\U0001F620");
  // Five keys are common to the kinds: id, name_key, color, currency and price. An emote adds
  // bubble_key and icon for 7, an effect adds only icon for 6, and a skin adds hero_id.
  EXPECT_EQ(emote.size(), 7u);
  const nlohmann::json effect = CosmeticsCatalog::find_any("fx_frost")->to_json();
  EXPECT_EQ(effect["icon"], "\u2744");
  EXPECT_EQ(effect.size(), 6u);
  EXPECT_FALSE(effect.contains("hero_id"));
}

}  // namespace
}  // namespace vx
