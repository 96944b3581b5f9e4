// The hero catalogue: roster, growth per level, names by language, fallbacks and ownership.
#include "game/progress/hero_database.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/sys/memory_secret_store.h"
#include "game/core/save_manager.h"
#include "tests/game/progress/fake_text.h"
#include "tests/support/temp_folder.h"

namespace vx {
namespace {

// Checks the hero catalogue as a source of plain records: lookups by id, ownership and locked
// lists taken from saved JSON, and growth by level. A lookup builds its record from the roster,
// with the name taken from a text service if one is given and has the key. Ownership comes from
// the list passed in or from the save store, not from the roster. Most tests need no save; a small
// fixture covers the calls that take the store itself.
std::vector<std::string> _ids(const std::vector<HeroData>& heroes) {
  std::vector<std::string> ids;
  for (const HeroData& hero : heroes) ids.push_back(hero.id);
  return ids;
}

// The ownership list of a new game, passed directly where a test needs no save store.
const nlohmann::json NEW_GAME = nlohmann::json::array({"ray"});

TEST(HeroDatabase, lists_the_eleven_heroes_in_roster_order) {
  EXPECT_EQ(_ids(HeroDatabase::all()),
            (std::vector<std::string>{"ray", "luna", "mira", "flora", "freya", "volt", "aurora", "shadow", "samurai",
                                      "dragon", "necromancer"}));
}

TEST(HeroDatabase, builds_each_record_from_its_roster_line) {
  const HeroData mira = HeroDatabase::get_by_id("mira");
  EXPECT_EQ(mira.display_name, "Dr. Mira");
  EXPECT_EQ(mira.rarity, "Rare");
  EXPECT_EQ(mira.max_hp, 1060);
  EXPECT_EQ(mira.base_damage, 18);
  EXPECT_EQ(mira.ability_id, "med_pulse");
  EXPECT_EQ(mira.ability_i18n_key, "ab_med_pulse");
  EXPECT_EQ(mira.fx_style, "heal");
  EXPECT_EQ(mira.pvp_passive_id, "regen_turn");
  EXPECT_EQ(mira.pvp_passive_key, "pvp_mira");
  EXPECT_EQ(mira.unlock_currency, "gold");
  EXPECT_EQ(mira.unlock_price, 2000);
  EXPECT_EQ(mira.unlock_hint_stage, 20);
  EXPECT_EQ(mira.theme_color, (CatalogColor{0.2, 0.86, 0.78}));
  // The second code point, U+FE0F, asks for the emoji form of the snowflake. It is part of the
  // stored text, so an icon without it would not compare equal.
  EXPECT_EQ(HeroDatabase::get_by_id("freya").ability_icon, "\u2744\uFE0F");
}

// These rules tie fields of one record together, so a new roster line is checked without a test of
// its own. The last one works both ways: a free hero has price 0, and a hero with price 0 must be
// marked free.
TEST(HeroDatabase, every_hero_shares_the_rules_of_the_roster) {
  for (const HeroData& hero : HeroDatabase::all()) {
    SCOPED_TRACE(hero.id);
    EXPECT_EQ(hero.energy_required, 100);
    EXPECT_EQ(hero.ability_color, hero.theme_color);
    EXPECT_EQ(hero.ability_i18n_key, "ab_" + hero.ability_id);
    EXPECT_EQ(hero.pvp_passive_key, "pvp_" + hero.id);
    EXPECT_NE(hero.rarity, "Common");
    EXPECT_EQ(hero.unlock_currency == "free", hero.unlock_price == 0);
  }
}

// Ids are compared exactly, so "RAY" is as unknown as "nobody". As the fallback is a complete
// record, a caller cannot tell a wrong id from ray by the result and has to ask has_hero() first.
TEST(HeroDatabase, unknown_or_empty_ids_give_a_fresh_ray) {
  for (const char* id : {"", "nobody", "RAY"}) {
    SCOPED_TRACE(id);
    const HeroData hero = HeroDatabase::get_by_id(id);
    EXPECT_EQ(hero.id, "ray");
    EXPECT_EQ(hero.display_name, "Ray");
    EXPECT_EQ(hero.max_hp, 1000);
  }
  EXPECT_FALSE(HeroDatabase::has_hero("nobody"));
  EXPECT_TRUE(HeroDatabase::has_hero("necromancer"));
}

// Records are handed out as independent values. Changing one, as is done here with max_hp, must
// not reach the catalogue, or later lookups would give 1 instead of 980.
TEST(HeroDatabase, two_lookups_never_share_a_record) {
  HeroData first = HeroDatabase::get_by_id("luna");
  const HeroData second = HeroDatabase::get_by_id("luna");
  EXPECT_EQ(first, second);
  first.max_hp = 1;
  first.display_name = "changed";
  EXPECT_EQ(HeroDatabase::get_by_id("luna").max_hp, 980);
  EXPECT_EQ(HeroDatabase::get_by_id("luna").display_name, "Luna");
}

TEST(HeroDatabase, names_come_from_the_text_service_when_it_has_the_key) {
  FakeText english("en", {{"hero_name_mira", "Doctor Mira"}});
  EXPECT_EQ(HeroDatabase::get_by_id("mira", &english).display_name, "Doctor Mira");
  // A key the text service lacks falls back to the built-in name; no text service does too.
  EXPECT_EQ(HeroDatabase::get_by_id("luna", &english).display_name, "Luna");
  EXPECT_EQ(HeroDatabase::get_by_id("mira", nullptr).display_name, "Dr. Mira");
}

// The name is copied into the record when it is built. After a change of language, records already
// held keep the old name, so they have to be looked up again to show the new one.
TEST(HeroDatabase, a_record_keeps_the_name_of_the_language_it_was_built_in) {
  FakeText text("ru", {{"hero_name_ray", "Рэй"}});
  const HeroData before = HeroDatabase::get_by_id("ray", &text);
  text = FakeText("en", {{"hero_name_ray", "Ray"}});
  EXPECT_EQ(before.display_name, "Рэй");
  EXPECT_EQ(HeroDatabase::get_by_id("ray", &text).display_name, "Ray");
}

TEST(HeroDatabase, stage_unlocks_agree_with_the_heroes_hints) {
  const std::vector<std::pair<int, std::string>> unlocks = {
      {10, "luna"}, {20, "mira"}, {40, "flora"}, {60, "freya"}, {80, "shadow"}, {100, "necromancer"}};
  for (const auto& [stage, id] : unlocks) {
    SCOPED_TRACE(stage);
    EXPECT_EQ(HeroDatabase::hero_unlocked_by_stage(stage), id);
    EXPECT_EQ(HeroDatabase::get_by_id(id).unlock_hint_stage, stage);
  }
  // The stage must match exactly. Stage 30 lies past mira's 20 but gives an empty id, so code that
  // skips over a stage does not receive its hero from a later one.
  for (const std::int64_t stage : {0, 1, 5, 30, 101, 110, 200}) {
    SCOPED_TRACE(stage);
    EXPECT_EQ(HeroDatabase::hero_unlocked_by_stage(stage), "");
  }
}

// Ownership is a search for the id in a saved list. Even ray must be listed, although he is free;
// he is assumed only when the value is not a list at all, which then counts as a new game.
TEST(HeroDatabase, ownership_reads_the_saved_list_only) {
  const nlohmann::json owned = nlohmann::json::array({"luna", "nobody"});
  EXPECT_TRUE(HeroDatabase::is_unlocked("luna", owned));
  EXPECT_TRUE(HeroDatabase::is_unlocked("nobody", owned));  // the roster is not consulted
  EXPECT_FALSE(HeroDatabase::is_unlocked("ray", owned));    // free, but not in the list
  // A missing value counts as a new game's list; so does a damaged one that is no list.
  for (const nlohmann::json& value : {nlohmann::json(), nlohmann::json("ray"), nlohmann::json::object()}) {
    SCOPED_TRACE(value.dump());
    EXPECT_TRUE(HeroDatabase::is_unlocked("ray", value));
    EXPECT_FALSE(HeroDatabase::is_unlocked("luna", value));
  }
  // Entries that are not texts are skipped, not misread.
  EXPECT_TRUE(HeroDatabase::is_unlocked("mira", nlohmann::json::parse(R"([1, null, {"id": "x"}, "mira"])")));
}

// The save store's record is what the economy core passes: a new game owns ray alone.
class HeroDatabaseSaveTest : public ::testing::Test {
 protected:
  vxtest::TempFolder _dir;
  eng::MemorySecretStore _secrets;
  // Members are built in the order of declaration and destroyed in reverse. The store takes the
  // folder's path and the secrets, so it must stay below both.
  SaveManager _save{_dir.path(), _secrets};
};

TEST_F(HeroDatabaseSaveTest, reads_ownership_from_the_save_store) {
  _save.load_game();
  EXPECT_TRUE(HeroDatabase::is_unlocked("ray", _save));
  EXPECT_FALSE(HeroDatabase::is_unlocked("luna", _save));
  // The three are aurora, dragon and necromancer.
  EXPECT_EQ(HeroDatabase::locked_heroes(_save, {"Legendary"}).size(), 3u);
  // Setting the key replaces the whole list, so ray is no longer owned and luna is. Of the Rare
  // heroes luna, mira and flora, the last two then remain locked.
  ASSERT_TRUE(_save.set_value("unlocked_heroes", nlohmann::json::array({"luna"})));
  EXPECT_FALSE(HeroDatabase::is_unlocked("ray", _save));
  EXPECT_TRUE(HeroDatabase::is_unlocked("luna", _save));
  EXPECT_EQ(_ids(HeroDatabase::locked_heroes(_save, {"Rare"})), (std::vector<std::string>{"mira", "flora"}));
}

TEST(HeroDatabase, locked_heroes_filter_by_exact_rarity) {
  struct Case {
    std::vector<std::string> rarities;
    std::vector<std::string> expected;
  };
  // An empty filter means no filter, so the ten heroes other than ray come back. Rarities are
  // compared exactly: "rare" in small letters matches nobody. Results keep roster order whatever
  // the order of the filter.
  const std::vector<Case> cases = {
      {{}, {"luna", "mira", "flora", "freya", "volt", "aurora", "shadow", "samurai", "dragon", "necromancer"}},
      {{"Rare", "Epic"}, {"luna", "mira", "flora", "freya", "volt", "shadow", "samurai"}},
      {{"Epic", "Legendary"}, {"freya", "volt", "aurora", "shadow", "samurai", "dragon", "necromancer"}},
      {{"rare"}, {}},
      {{"Common"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.rarities));
    EXPECT_EQ(_ids(HeroDatabase::locked_heroes(NEW_GAME, c.rarities)), c.expected);
  }
}

TEST(HeroDatabase, nothing_is_locked_once_every_hero_is_owned) {
  nlohmann::json everyone = nlohmann::json::array();
  for (const HeroData& hero : HeroDatabase::all()) everyone.push_back(hero.id);
  EXPECT_TRUE(HeroDatabase::locked_heroes(everyone).empty());
  EXPECT_TRUE(HeroDatabase::locked_heroes(everyone, {"Epic"}).empty());
}

TEST(HeroData, grows_per_level_from_level_one_to_the_top) {
  struct Case {
    const char* id;
    int level;
    int hp;
    int damage;
  };
  // A level above the first adds 60 hp and 2 damage. For luna at level 5 that is 980 + 4 * 60 =
  // 1220 hp, and for ray at level 10 it is 20 + 9 * 2 = 38 damage.
  const std::vector<Case> cases = {
      {"ray", 1, 1000, 20},          {"ray", 10, 1540, 38},  {"volt", 1, 950, 22},
      {"necromancer", 10, 1660, 39}, {"luna", 5, 1220, 27},  {"dragon", 10, 1740, 43},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " level " + std::to_string(c.level));
    const HeroData hero = HeroDatabase::get_by_id(c.id);
    EXPECT_EQ(hero.effective_max_hp(c.level), c.hp);
    EXPECT_EQ(hero.effective_base_damage(c.level), c.damage);
  }
}

// The level must be limited before it is used in arithmetic. Subtracting 1 from the smallest
// 64-bit number, or multiplying the largest, would overflow.
TEST(HeroData, levels_outside_the_range_count_as_its_nearest_end) {
  const HeroData ray = HeroDatabase::get_by_id("ray");
  for (const std::int64_t level : {std::int64_t{0}, std::int64_t{-5}, std::numeric_limits<std::int64_t>::min()}) {
    SCOPED_TRACE(level);
    EXPECT_EQ(ray.effective_max_hp(level), 1000);
    EXPECT_EQ(ray.effective_base_damage(level), 20);
  }
  for (const std::int64_t level : {std::int64_t{11}, std::numeric_limits<std::int64_t>::max()}) {
    SCOPED_TRACE(level);
    EXPECT_EQ(ray.effective_max_hp(level), 1540);
    EXPECT_EQ(ray.effective_base_damage(level), 38);
  }
}

TEST(HeroData, json_carries_exactly_the_record_fields) {
  const nlohmann::json json = HeroDatabase::get_by_id("shadow").to_json();
  std::vector<std::string> keys;
  for (const auto& item : json.items()) keys.push_back(item.key());
  // Sorting makes the comparison independent of the order in which the object yields its keys.
  // Comparing the full list catches an added field as well as a lost one.
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(keys, (std::vector<std::string>{"ability_color", "ability_i18n_key", "ability_icon", "ability_id",
                                            "base_damage", "display_name", "energy_required", "fx_style", "id",
                                            "max_hp", "pvp_passive_id", "pvp_passive_key", "rarity",
                                            "theme_color", "unlock_currency", "unlock_hint_stage",
                                            "unlock_price"}));
  EXPECT_EQ(json["theme_color"], nlohmann::json::parse("[0.62, 0.36, 0.9]"));
  EXPECT_EQ(json["unlock_currency"], "gems");
  EXPECT_EQ(json["unlock_price"], 180);
}

}  // namespace
}  // namespace vx
