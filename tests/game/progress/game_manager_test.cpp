// The economy core: currencies, levels, heroes, cosmetics, boosters, chests, grants and quest counters,
// with the writes and signals each change makes.
#include "game/progress/game_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/progress/cosmetics_catalog.h"
#include "game/progress/daily_tables.h"
#include "game/progress/hero_database.h"
#include "game/core/save_numbers.h"
#include "tests/game/progress/economy_fixture.h"

namespace vxtest {
namespace {

using nlohmann::json;
using vx::GameManager;

// Drives the economy object against a save and checks what a change does: the value read back, the
// number of writes and the signals sent. A test seeds keys with put(), calls the game and
// compares; the expected counts rely on put() and reset_counts() leaving the counters at zero.
// Random results are scripted through draws, in the order in which the game takes them. Write
// counts matter because changes made in one write reach the save together.
class GameManagerTest : public EconomyFixture {};

TEST_F(GameManagerTest, start_restores_the_selection_and_writes_both_keys) {
  put("selected_hero", "luna");
  put("selected_arena", 42);  // damaged: not a text
  put("campaign_max_stage", 7);
  game.start();
  EXPECT_EQ(game.current_hero_id(), "luna");
  EXPECT_EQ(game.current_arena_id(), "crystal_valley");
  // The number 42 cannot be an arena id, so the default takes its place and is written back, which
  // repairs the stored key.
  EXPECT_EQ(stored("selected_arena"), "crystal_valley");
  EXPECT_EQ(game.current_campaign_stage(), 7);
  EXPECT_EQ(writes, 2);
}

// The old state is first made to differ from the new record, with step 3 and stage 9, so anything
// kept from before the swap would show.
TEST_F(GameManagerTest, a_replaced_record_is_taken_up_and_announced_once_on_every_signal) {
  game.set_onboarding_step(3);
  game.start_campaign_battle(9);
  nlohmann::json pulled = vx::SaveManager::_merge_defaults({{"selected_hero", "volt"}, {"campaign_max_stage", 33},
                                                           {"tutorial_done", true}});
  save.data = pulled;
  reset_counts();
  game.on_progress_replaced();
  EXPECT_EQ(game.current_hero_id(), "volt");
  EXPECT_EQ(game.current_campaign_stage(), 33);
  EXPECT_EQ(game.onboarding_step(), 0);
  EXPECT_EQ(writes, 2);
  EXPECT_EQ(std::vector<int>({currencies, boosters, quests, cosmetics, chests}), std::vector<int>({1, 1, 1, 1, 1}));
}

// Member pointers let one loop cover three currencies. An overspend is not refused here but
// empties the balance: 200 - 500 gives 0. Code that sells something must therefore compare the
// price with the balance before it calls add_gold().
TEST_F(GameManagerTest, currencies_change_by_the_amount_never_below_zero) {
  struct Case {
    const char* name;
    void (GameManager::*add)(std::int64_t);
    std::int64_t (GameManager::*get)() const;
    const char* key;
    std::int64_t start;
    std::int64_t amount;
    std::int64_t expected;
  };
  const Case cases[] = {
      {"gold spent past the balance empties it", &GameManager::add_gold, &GameManager::gold, "gold", 200, -500, 0},
      {"gold earned", &GameManager::add_gold, &GameManager::gold, "gold", 200, 75, 275},
      {"no gems still write and announce", &GameManager::add_gems, &GameManager::gems, "gems", 25, 0, 25},
      {"gems spent", &GameManager::add_gems, &GameManager::gems, "gems", 25, -10, 15},
      {"trophies lost stop at zero", &GameManager::add_trophies, &GameManager::trophies, "trophies", 10, -15, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    put(c.key, c.start);
    (game.*c.add)(c.amount);
    EXPECT_EQ((game.*c.get)(), c.expected);
    EXPECT_EQ(reloaded()[c.key], c.expected);
    // An amount of 0 counts too: the write and the signal are not skipped when the balance stays
    // the same.
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(currencies, 1);
  }
}

// Converting a real beyond the 64-bit range to an integer is undefined in C++, and so is signed
// overflow. NaN, infinity and 1e300 must be caught before the conversion, and a sum must be
// bounded before the addition.
TEST_F(GameManagerTest, numbers_read_back_from_the_save_saturate_instead_of_misbehaving) {
  struct Case {
    const char* name;
    json stored;
    std::int64_t gold;
  };
  const Case cases[] = {
      {"a text gives the default", "lots", 0},
      {"NaN gives the default", std::numeric_limits<double>::quiet_NaN(), 0},
      {"infinity gives the default", std::numeric_limits<double>::infinity(), 0},
      {"a real is truncated", 12.9, 12},
      {"a negative balance reads as empty", -40, 0},
      {"a huge real clamps", 1e300, vx::MAX_SAVE_NUMBER},
      {"the largest integer clamps", std::numeric_limits<std::int64_t>::max(), vx::MAX_SAVE_NUMBER},
      {"a boolean is no number", true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    put("gold", c.stored);
    EXPECT_EQ(game.gold(), c.gold);
    game.add_gold(std::numeric_limits<std::int64_t>::max());  // no overflow, however far it goes
    EXPECT_EQ(game.gold(), vx::MAX_SAVE_NUMBER);
    game.add_gold(std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(game.gold(), 0);
  }
}

// The cost of a level rises by 40: 50, 90, 130, 170. From level 1, 300 xp pays 50 + 90 + 130 =
// 270, which reaches level 4 with 30 left. Three levels and the remaining xp make four writes.
TEST_F(GameManagerTest, player_levels_up_writing_once_per_level_and_once_for_the_xp) {
  struct Case {
    const char* name;
    std::int64_t level, xp, amount;
    std::int64_t new_level, new_xp;
    int writes;
  };
  const Case cases[] = {
      {"three levels from 300 xp", 1, 0, 300, 4, 30, 4},
      {"just short of a level", 1, 0, 49, 1, 49, 1},
      {"exactly a level", 1, 0, 50, 2, 0, 2},
      {"xp within the level counts", 3, 120, 10, 4, 0, 2},
      {"a stored real level is truncated", 2, 0, 90, 3, 0, 2},
      {"negative xp stops at zero", 5, 10, -100, 5, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Level 2 in the table stands for a stored 2.7. It must read as 2, where the next level costs
    // 90; rounded up to 3, the 90 xp would fall short of 130.
    put("player_level", c.level == 2 ? json(2.7) : json(c.level));
    put("player_xp", c.xp);
    game.add_xp(c.amount);
    EXPECT_EQ(game.player_level(), c.new_level);
    EXPECT_EQ(game.player_xp(), c.new_xp);
    EXPECT_EQ(writes, c.writes);
  }
  EXPECT_EQ(GameManager::xp_for_next_level(1), 50);
  EXPECT_EQ(GameManager::xp_for_next_level(4), 170);
}

TEST_F(GameManagerTest, an_absurd_xp_grant_ends_with_a_bounded_number_of_writes) {
  game.add_xp(std::numeric_limits<std::int64_t>::max());
  EXPECT_GT(game.player_level(), 100'000);
  // The xp left must be less than the next level costs, which shows that levelling ran to its end
  // and was not cut off by the limit on writes.
  EXPECT_LT(game.player_xp(), GameManager::xp_for_next_level(game.player_level()));
  EXPECT_EQ(writes, 101);  // the first hundred levels one by one, then the rest with the xp
  EXPECT_EQ(reloaded()["player_level"], game.player_level());
}

// Hero xp is spent level by level: 200 + 100 = 300, minus the 230 for level 9, gives level 10 with
// 70 left. At level 10 further xp is ignored without a write.
TEST_F(GameManagerTest, hero_xp_raises_levels_up_to_ten_with_one_write) {
  put("hero_levels", {{"ray", 9}});
  put("hero_xp", {{"ray", 200}});
  game.add_hero_xp("ray", 100);
  EXPECT_EQ(game.hero_level("ray"), 10);
  EXPECT_EQ(game.hero_xp("ray"), 70);
  EXPECT_EQ(writes, 1);

  game.add_hero_xp("ray", 500);
  EXPECT_EQ(game.hero_xp("ray"), 70);
  EXPECT_EQ(writes, 1);

  game.add_hero_xp("luna", 1170);  // the whole road from 1 to 10
  EXPECT_EQ(game.hero_level("luna"), 10);
  EXPECT_EQ(game.hero_xp("luna"), 0);
  EXPECT_EQ(GameManager::hero_xp_for_next(9), 230);
}

// Numbers out of range go to the nearer limit, 57 to 10 and -3 to 1, while a text or an id with no
// entry reads as level 1. An unknown hero is no error here.
TEST_F(GameManagerTest, hero_levels_read_from_a_damaged_save_stay_within_one_to_ten) {
  put("hero_levels", {{"ray", 57}, {"luna", -3}, {"mira", "x"}});
  EXPECT_EQ(game.hero_level("ray"), 10);
  EXPECT_EQ(game.hero_level("luna"), 1);
  EXPECT_EQ(game.hero_level("mira"), 1);
  EXPECT_EQ(game.hero_level("nobody"), 1);
  EXPECT_EQ(game.hero_xp("nobody"), 0);
}

// The price is 200 times the present level, so level 3 costs 600, and 599 is refused before
// anything is written.
TEST_F(GameManagerTest, gold_upgrade_costs_two_hundred_per_level_and_keeps_the_xp) {
  put("hero_levels", {{"ray", 3}});
  put("hero_xp", {{"ray", 40}});
  put("gold", 599);
  EXPECT_FALSE(game.upgrade_hero_with_gold("ray"));
  EXPECT_EQ(writes, 0);

  put("gold", 600);
  EXPECT_TRUE(game.upgrade_hero_with_gold("ray"));
  EXPECT_EQ(game.gold(), 0);
  EXPECT_EQ(game.hero_level("ray"), 4);
  EXPECT_EQ(game.hero_xp("ray"), 40);
  EXPECT_EQ(writes, 2);  // the price, then the level

  put("hero_levels", {{"ray", 10}});
  put("gold", 5000);
  EXPECT_FALSE(game.upgrade_hero_with_gold("ray"));
  EXPECT_EQ(game.gold(), 5000);
}

// The short cases hold plenty of the other currency, so 999 gems must not help with luna's 1500
// gold. Ray is tried with empty balances, which shows that ownership is settled before money is
// looked at.
TEST_F(GameManagerTest, buying_a_hero_checks_ownership_then_the_price_in_its_currency) {
  struct Case {
    const char* name;
    const char* hero;
    std::int64_t gold, gems;
    vx::OperationResult expected;
    std::int64_t gold_after, gems_after;
  };
  const Case cases[] = {
      {"owned hero before any price check", "ray", 0, 0, vx::OperationResult::failed("already_owned"), 0, 0},
      {"gold hero short of gold", "luna", 1499, 999, vx::OperationResult::failed("insufficient_gold"), 1499, 999},
      {"gems hero short of gems", "aurora", 9999, 319, vx::OperationResult::failed("insufficient_gems"), 9999, 319},
      {"gold hero bought", "luna", 1500, 5, {true, "", "luna", ""}, 0, 5},
      {"gems hero bought", "aurora", 7, 320, {true, "", "aurora", ""}, 7, 0},
      {"an id outside the roster", "nobody", 100, 100, vx::OperationResult::failed("unknown"), 100, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    put("unlocked_heroes", json::array({"ray"}));
    put("gold", c.gold);
    put("gems", c.gems);
    EXPECT_EQ(game.buy_hero_direct(c.hero), c.expected);
    EXPECT_EQ(game.gold(), c.gold_after);
    EXPECT_EQ(game.gems(), c.gems_after);
    EXPECT_EQ(game.is_hero_unlocked(c.hero), c.expected.success || std::string(c.hero) == "ray");
    if (c.expected.success) {
      EXPECT_EQ(game.hero_level(c.hero), 1);
    }
  }
}

// Mira has a level of 4 without being owned, so unlocking must not reset it to 1. A second call
// finds her in the list, returns false and writes nothing.
TEST_F(GameManagerTest, unlocking_a_hero_appends_it_once_and_keeps_an_existing_level) {
  put("hero_levels", {{"ray", 1}, {"mira", 4}});
  EXPECT_TRUE(game.unlock_hero("mira"));
  EXPECT_EQ(writes, 1);
  EXPECT_FALSE(game.unlock_hero("mira"));
  EXPECT_EQ(writes, 1);
  EXPECT_EQ(stored("unlocked_heroes"), json::array({"ray", "mira"}));
  EXPECT_EQ(game.hero_level("mira"), 4);
}

// A draw is an index into the pool of locked heroes that match. Once dragon is taken, asking for
// Epic matches nobody, so the pool widens to luna and aurora, and index 0 gives luna. With one
// hero left a draw is still taken.
TEST_F(GameManagerTest, random_hero_is_drawn_from_the_rarities_then_from_anyone_locked) {
  // Locked: luna (Rare), aurora and dragon (Legendary). The pool keeps roster order.
  put("unlocked_heroes", json::array({"ray", "mira", "flora", "freya", "volt", "shadow", "samurai", "necromancer"}));
  draws.push(1);  // the second of aurora, dragon
  EXPECT_EQ(game.unlock_random_hero({"Legendary"}), "dragon");
  draws.push(0);  // no Epic left: anyone locked, luna first
  EXPECT_EQ(game.unlock_random_hero({"Epic"}), "luna");
  EXPECT_EQ(game.unlock_random_hero(), "aurora");
  EXPECT_EQ(game.unlock_random_hero(), "");
  EXPECT_EQ(draws.taken, 3);  // nothing is drawn from an empty pool
}

// The cases share one save and depend on their order: skin_ray_blue is refused at 449 gold, bought
// at 450, and then reported as owned with the new 450 untouched.
TEST_F(GameManagerTest, cosmetics_are_bought_by_their_row_and_announced_once) {
  struct Case {
    const char* name;
    const char* item;
    std::int64_t gold;
    vx::OperationResult expected;
    std::int64_t gold_after;
    int signals;
  };
  const Case cases[] = {
      {"a free item is always owned", "emote_gg", 1000, vx::OperationResult::failed("already_owned"), 1000, 0},
      {"an id in no list", "skin_nobody", 1000, vx::OperationResult::failed("unknown"), 1000, 0},
      {"short of gold", "skin_ray_blue", 449, vx::OperationResult::failed("insufficient_gold"), 449, 0},
      {"bought", "skin_ray_blue", 450, {true, "", "", "skin_ray_blue"}, 0, 1},
      {"then owned", "skin_ray_blue", 450, vx::OperationResult::failed("already_owned"), 450, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    put("gold", c.gold);
    EXPECT_EQ(game.buy_cosmetic_direct(c.item), c.expected);
    EXPECT_EQ(game.gold(), c.gold_after);
    EXPECT_EQ(cosmetics, c.signals);
  }
  put("gems", 39);
  EXPECT_EQ(game.buy_cosmetic_direct("skin_ray_shadow"), vx::OperationResult::failed("insufficient_gems"));
}

// The equip calls are not checked through a result: a refusal shows as no write, no signal and an
// unchanged choice. The same calls take effect once the item is unlocked.
TEST_F(GameManagerTest, equipping_ignores_what_is_not_owned) {
  game.equip_effect("fx_fire");
  game.equip_avatar("avatar_crown");
  game.equip_skin("ray", "skin_ray_gold");
  EXPECT_EQ(writes, 0);
  EXPECT_EQ(cosmetics, 0);
  EXPECT_EQ(game.equipped_effect_id(), "fx_classic");

  ASSERT_TRUE(game.unlock_cosmetic("fx_fire"));
  EXPECT_FALSE(game.unlock_cosmetic("fx_fire"));
  ASSERT_TRUE(game.unlock_cosmetic("skin_ray_gold"));
  reset_counts();
  game.equip_effect("fx_fire");
  game.equip_skin("ray", "skin_ray_gold");
  EXPECT_EQ(game.equipped_effect_id(), "fx_fire");
  EXPECT_EQ(game.equipped_skin_for("ray"), "skin_ray_gold");
  EXPECT_EQ(writes, 2);
  EXPECT_EQ(cosmetics, 2);

  save.data.erase("equipped_effect");
  save.data.erase("equipped_avatar");
  EXPECT_EQ(game.equipped_effect_id(), "fx_classic");
  EXPECT_EQ(game.equipped_avatar_id(), "avatar_flame");
}

// Equipping asks whether the skin is owned, not whose it is. The colour lookup therefore has to
// tell whether the skin belongs to the hero, and falls back to the theme colour if it does not.
TEST_F(GameManagerTest, a_hero_wears_the_colour_of_its_own_skin_only) {
  const auto gold_skin = vx::CosmeticsCatalog::get_skin("skin_ray_gold");
  ASSERT_TRUE(gold_skin);
  ASSERT_TRUE(game.unlock_cosmetic("skin_ray_gold"));
  game.equip_skin("ray", "skin_ray_gold");
  game.equip_skin("luna", "skin_ray_gold");  // accepted, but luna ignores a skin of ray's
  EXPECT_EQ(game.hero_effective_color(vx::HeroDatabase::get_by_id("ray")), gold_skin->color);
  const vx::HeroData luna = vx::HeroDatabase::get_by_id("luna");
  EXPECT_EQ(game.hero_effective_color(luna), luna.theme_color);
}

TEST_F(GameManagerTest, owned_emotes_follow_the_catalogue_order) {
  ASSERT_TRUE(game.unlock_cosmetic("emote_crown"));
  std::vector<std::string> ids;
  for (const vx::CosmeticRow& row : game.owned_emotes()) ids.emplace_back(row.id);
  std::vector<std::string> expected;
  // Walking EMOTES gives the expected list the catalogue's order even if rows are moved, so
  // emote_crown must appear at its own place although it was unlocked last.
  for (const vx::CosmeticRow& row : vx::CosmeticsCatalog::EMOTES)
    if (row.is_free() || row.id == "emote_gg" || row.id == "emote_fire" || row.id == "emote_crown")
      expected.emplace_back(row.id);
  EXPECT_EQ(ids, expected);
}

TEST_F(GameManagerTest, boosters_never_drop_below_zero_and_are_bought_when_out_of_stock) {
  game.add_booster("hammer", -5);
  EXPECT_EQ(game.booster_count("hammer"), 0);
  EXPECT_EQ(boosters, 1);
  EXPECT_EQ(game.booster_count("unknown_kind"), 0);

  struct Case {
    const char* name;
    std::int64_t stock, gold, price;
    bool expected;
    std::int64_t stock_after, gold_after;
  };
  // A booster bought when out of stock is used at once, so the stock stays at 0 while 260 gold is
  // paid. A negative price must not add gold: 10 stays 10 and does not become 110.
  const Case cases[] = {
      {"out of stock and short of gold", 0, 259, 260, false, 0, 259},
      {"out of stock, gold covers it", 0, 260, 260, true, 0, 0},
      {"from stock, gold untouched", 2, 500, 260, true, 1, 500},
      {"a negative price pays nothing", 0, 10, -100, true, 0, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    put("boosters", {{"storm", c.stock}});
    put("gold", c.gold);
    EXPECT_EQ(game.consume_booster_or_buy("storm", c.price), c.expected);
    EXPECT_EQ(game.booster_count("storm"), c.stock_after);
    EXPECT_EQ(game.gold(), c.gold_after);
  }
}

TEST_F(GameManagerTest, chests_are_stamped_and_opened_by_index) {
  clock.set_unix_time(START_TIME + 0.25);
  game.add_chest("rare");
  game.add_chest("common");
  ASSERT_EQ(game.chests().size(), 2u);
  EXPECT_EQ(game.chests()[0], (vx::ChestEntry{"rare", START_TIME + 0.25}));
  EXPECT_EQ(chests, 2);

  reset_counts();
  EXPECT_FALSE(game.open_chest(-1));
  EXPECT_FALSE(game.open_chest(2));
  EXPECT_EQ(writes, 0);

  put("gold", 0);
  put("gems", 0);
  draws.push(5);  // rare gold 110 + 5
  draws.push(1);  // rare gems 2 + 1
  const auto roll = game.open_chest(0);
  ASSERT_TRUE(roll);
  EXPECT_EQ(*roll, (vx::ChestRoll{"rare", 115, 3, 12, 0.0, ""}));
  EXPECT_EQ(game.gold(), 115);
  EXPECT_EQ(game.gems(), 3);
  EXPECT_EQ(game.player_xp(), 12);
  EXPECT_EQ(draws.taken, 3);  // gold, gems, and the hero draw even at no chance
  // With a single write, the save cannot hold a state in which the chest is gone but its reward is
  // missing, or the reward is paid and the chest still there.
  EXPECT_EQ(writes, 1);       // the list and the gold, gems and xp together
  EXPECT_EQ(chests, 1);
  ASSERT_EQ(game.chests().size(), 1u);
  EXPECT_EQ(game.chests()[0].type, "common");
}

// The scripted draws follow the order of a roll: gold, gems, the hero chance, then an index into
// the locked heroes if the chance is met. In the second half the chance is met, but nobody is
// locked, so the name stays empty.
TEST_F(GameManagerTest, a_legendary_chest_may_hold_a_hero_and_still_pays_with_every_hero_owned) {
  game.add_chest("legendary");
  draws.push(0);
  draws.push(0);
  draws.push_real(0.11);  // below the 0.12 chance
  draws.push(0);          // the first locked hero: luna
  auto roll = game.open_chest(0);
  ASSERT_TRUE(roll);
  EXPECT_EQ(roll->unlocked_hero_name, "Luna");
  EXPECT_TRUE(game.is_hero_unlocked("luna"));

  json everyone = json::array();
  for (const vx::HeroData& hero : vx::HeroDatabase::all()) everyone.push_back(hero.id);
  put("unlocked_heroes", everyone);
  put("gold", 0);
  game.add_chest("legendary");
  draws.push(0);
  draws.push(0);
  draws.push_real(0.0);
  roll = game.open_chest(0);
  ASSERT_TRUE(roll);
  EXPECT_EQ(roll->unlocked_hero_name, "");
  EXPECT_EQ(game.gold(), 500);
}

TEST_F(GameManagerTest, a_chest_type_outside_the_catalogue_opens_as_common) {
  put("chests", json::array({{{"type", "mystery"}, {"obtained_at", 1.0}}, "not an entry"}));
  // The text entry counts as a common chest instead of being skipped. Skipping it would shift the
  // positions that open_chest() takes.
  ASSERT_EQ(game.chests().size(), 2u);
  EXPECT_EQ(game.chests()[1].type, "common");
  const auto roll = game.open_chest(0);
  ASSERT_TRUE(roll);
  EXPECT_EQ(roll->type, "common");
  EXPECT_EQ(game.chests().size(), 1u);
}

TEST_F(GameManagerTest, booster_lists_skip_parts_that_are_not_one_pair) {
  using Pairs = std::vector<std::pair<std::string, std::int64_t>>;
  EXPECT_EQ(vx::DailyTables::parse_booster_list("hammer:1,rocket:1"), (Pairs{{"hammer", 1}, {"rocket", 1}}));
  // A part needs exactly one colon: storm has none and a:b:c has two, so both are dropped. Spaces
  // around names and amounts are trimmed, and an amount that is no number becomes 0 while its pair
  // stays.
  EXPECT_EQ(vx::DailyTables::parse_booster_list(" bomb :2,storm,a:b:c, shuffle:x,extra: 3"),
            (Pairs{{"bomb", 2}, {"shuffle", 0}, {"extra", 3}}));
  EXPECT_EQ(vx::DailyTables::parse_booster_list(""), Pairs{});
  EXPECT_EQ(vx::DailyTables::parse_booster_list("hammer:99999999999999999999"),
            (Pairs{{"hammer", vx::MAX_SAVE_NUMBER}}));
}

// Amounts of 0 and below are ignored before anything is written or announced, unlike add_gems(),
// which writes even for 0.
TEST_F(GameManagerTest, quest_counters_grow_by_positive_amounts_only) {
  game.record_quest_stat("gems_matched", 0);
  game.record_quest_stat("gems_matched", -4);
  EXPECT_EQ(writes, 0);
  EXPECT_EQ(quests, 0);

  game.record_quest_stat("online_wins");
  EXPECT_EQ(stored("quests_progress")["online_wins"], 1);

  // A counter stored as the real 12.0 is read as 12, so adding 3 gives 15.
  put("quests_progress", {{"arena_wins", 12.0}});
  game.record_quest_stat("arena_wins", 3);
  EXPECT_EQ(game.quest_stat("arena_wins"), 15);
  EXPECT_EQ(writes, 1);
  EXPECT_EQ(quests, 1);
}

}  // namespace
}  // namespace vxtest
