// Shop purchases for gold, gems or a rewarded video, the free hourly grant without a video service,
// and the cooldown texts.
#include "game/progress/game_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

#include "game/progress/hero_database.h"
#include "tests/game/progress/economy_fixture.h"

namespace vxtest {
namespace {

using nlohmann::json;
using vx::GameManager;
using vx::PurchaseRecord;

// Exercises shop purchases end to end: the returned result, the balances, the number of save
// writes and the completion signal. One outcome announced by that signal is kept as a record here,
// and the fixture collects these in order of arrival. Without a video service the ad product is a
// free grant behind an hourly stamp; once a test attaches the fake service, the purchase stays
// pending until finish() delivers the outcome. Refusals of known products are announced like
// successes, so tests compare the result and the signal side by side.
struct Completed {
  std::string id;
  bool success = false;
  PurchaseRecord record;
};

class GameManagerShopTest : public EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    game.purchase_completed.connect([this](std::string id, bool success, PurchaseRecord record) {
      completed.push_back({std::move(id), success, std::move(record)});
    });
  }
  // Replaces the owned list with the whole hero database minus the given ids, so an empty argument
  // means that no hero is left to win.
  void own_every_hero_but(std::vector<std::string> locked) {
    json owned = json::array();
    for (const vx::HeroData& hero : vx::HeroDatabase::all())
      if (std::find(locked.begin(), locked.end(), hero.id) == locked.end()) owned.push_back(hero.id);
    put("unlocked_heroes", owned);
  }

  // Grows over a whole test, so loops clear it before each purchase to look at one outcome alone.
  std::vector<Completed> completed;
  FakeRewardedVideos videos;
};

// Below an hour the text has two fields, from 3600 on it has three, and the hours carry no leading
// zero. Negative input reads as zero: 3661 is 1 h, 1 min and 1 s, while -5 gives 00:00.
TEST_F(GameManagerShopTest, cooldowns_read_as_minutes_and_seconds_or_hours_too) {
  const std::pair<std::int64_t, const char*> cases[] = {
      {0, "00:00"},        {59, "00:59"},         {3599, "59:59"}, {3600, "1:00:00"},
      {36000, "10:00:00"}, {-5, "00:00"},         {3661, "1:01:01"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(GameManager::format_cooldown(seconds), text) << seconds;
}

TEST_F(GameManagerShopTest, without_videos_the_video_product_is_free_once_an_hour) {
  put("gems", 0);
  auto result = game.try_purchase("gems_ad_free");
  EXPECT_TRUE(result.success);
  EXPECT_FALSE(result.pending);
  ASSERT_TRUE(result.reward);
  EXPECT_EQ(result.reward->to_json(), (json{{"kind", "gems"}, {"value", 8}, {"unlocked_hero", ""}}));
  EXPECT_EQ(game.gems(), 8);
  EXPECT_EQ(stored("shop_free_gems_last_ts"), 1'700'000'000);
  // With the stamp first, an interruption between the two writes costs the player the gems; the
  // other order would leave gems with no cooldown running.
  EXPECT_EQ(writes, 2);  // the stamp first, then the gems

  clock.advance(3599);
  result = game.try_purchase("gems_ad_free");
  EXPECT_EQ(result.reason, "free_cooldown");
  EXPECT_EQ(result.remaining, 1);
  EXPECT_EQ(game.shop_free_gems_cooldown_left(), 1);
  EXPECT_EQ(game.gems(), 8);
  // The refusal was announced too, as the second entry.
  ASSERT_EQ(completed.size(), 2u);
  EXPECT_FALSE(completed[1].success);
  EXPECT_EQ(completed[1].record.reason, "free_cooldown");
  EXPECT_EQ(completed[1].record.remaining, 1);

  // The cooldown ends exactly at 3600 seconds, not one second later.
  clock.advance(1);
  EXPECT_TRUE(game.try_purchase("gems_ad_free").success);
  EXPECT_EQ(game.gems(), 16);

  // The stamp lies 7200 seconds ahead of the clock. Plain subtraction would give 3600 + 7200 =
  // 10800 seconds to wait, so a negative age has to count as no cooldown.
  clock.advance(-7200);  // a stamp in the future: the clock went back, no cooldown
  EXPECT_EQ(game.shop_free_gems_cooldown_left(), 0);
  EXPECT_TRUE(game.try_purchase("gems_ad_free").success);
}

TEST_F(GameManagerShopTest, the_battle_bonus_gold_has_its_own_hourly_stamp) {
  EXPECT_EQ(game.battle_free_gold_cooldown_left(), 0);
  game.mark_battle_free_gold_claimed();
  EXPECT_EQ(game.battle_free_gold_cooldown_left(), 3600);
  EXPECT_EQ(game.shop_free_gems_cooldown_left(), 0);
  // The leftover 1799.1 seconds are reported as 1800, so the part of a second does not shorten the
  // displayed wait.
  clock.advance(1800.9);
  EXPECT_EQ(game.battle_free_gold_cooldown_left(), 1800);

  game.set_rewarded_videos(&videos);  // videos have no cooldown
  EXPECT_EQ(game.battle_free_gold_cooldown_left(), 0);
}

TEST_F(GameManagerShopTest, a_video_purchase_is_pending_until_the_outcome_arrives) {
  game.set_rewarded_videos(&videos);
  put("gems", 0);
  // The stamp equals the current time, which would block the free grant for a full hour. With
  // videos attached it has no effect.
  put("shop_free_gems_last_ts", 1'700'000'000);
  EXPECT_EQ(game.shop_free_gems_cooldown_left(), 0);

  const auto result = game.try_purchase("gems_ad_free");
  EXPECT_FALSE(result.success);
  EXPECT_TRUE(result.pending);
  EXPECT_EQ(result.reason, "");
  EXPECT_EQ(videos.placements, std::vector<std::string>{"shop_gems"});
  EXPECT_TRUE(completed.empty());
  // Nothing is saved while the video runs, so an outcome that never arrives leaves the record as
  // it was.
  EXPECT_EQ(writes, 0);

  videos.finish(true);
  EXPECT_EQ(game.gems(), 8);
  ASSERT_EQ(completed.size(), 1u);
  EXPECT_EQ(completed[0].id, "gems_ad_free");
  EXPECT_TRUE(completed[0].success);
  EXPECT_EQ(completed[0].record.reward.to_json(), (json{{"kind", "gems"}, {"value", 8}, {"unlocked_hero", ""}}));
}

// An empty reason is replaced by ad_unavailable, and other reasons pass through unchanged. A
// failure also ends the wait, which lets the next round of the loop start a new purchase.
TEST_F(GameManagerShopTest, a_video_without_reward_fails_with_the_platform_reason) {
  game.set_rewarded_videos(&videos);
  const std::pair<const char*, const char*> cases[] = {{"", "ad_unavailable"}, {"ad_dismissed", "ad_dismissed"},
                                                       {"timeout", "timeout"}};
  for (const auto& [reason, expected] : cases) {
    SCOPED_TRACE(expected);
    completed.clear();
    (void)game.try_purchase("gems_ad_free");
    videos.finish(false, reason);
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_FALSE(completed[0].success);
    EXPECT_EQ(completed[0].record.reason, expected);
  }
  EXPECT_EQ(game.gems(), 25);
}

// Both presses ask for a video, but they share one wait. The first outcome pays and ends it, so
// the second one finds no purchase to complete.
TEST_F(GameManagerShopTest, two_presses_before_the_outcome_grant_once) {
  game.set_rewarded_videos(&videos);
  put("gems", 0);
  (void)game.try_purchase("gems_ad_free");
  (void)game.try_purchase("gems_ad_free");
  EXPECT_EQ(videos.placements.size(), 2u);
  // A second connection would run the grant twice for one outcome and give 16 gems.
  EXPECT_EQ(videos.ads_rewarded_finished.connection_count(), 1u);
  videos.finish(true);
  videos.finish(true);  // an outcome nobody waits for
  EXPECT_EQ(game.gems(), 8);
  EXPECT_EQ(completed.size(), 1u);
}

// The service outlives this manager, so the manager must drop its connection when destroyed. A
// connection left behind would call into a deleted object on the next outcome.
TEST_F(GameManagerShopTest, an_outcome_after_the_manager_is_gone_reaches_nothing) {
  auto short_lived = std::make_unique<GameManager>(save, clock, draws);
  short_lived->set_rewarded_videos(&videos);
  (void)short_lived->try_purchase("gems_ad_free");
  short_lived.reset();
  EXPECT_EQ(videos.ads_rewarded_finished.connection_count(), 0u);
  videos.finish(true);
}

// Each price is tried one unit short and at the exact amount: 9 gems fail and 10 pay, 299 gold
// fails and 300 pays, leaving 0. Ownership is refused with the balance untouched, even though 5000
// gold is there.
TEST_F(GameManagerShopTest, prices_are_checked_and_taken_before_the_grant_is_announced) {
  struct Case {
    const char* name;
    const char* product;
    std::int64_t gold, gems;
    bool success;
    const char* reason;
    std::int64_t gold_after, gems_after;
  };
  const Case cases[] = {
      {"gems short by one", "gold_pile", 0, 9, false, "insufficient_gems", 0, 9},
      {"gems paid", "gold_pile", 0, 10, true, "", 1000, 0},
      {"gold short", "booster_hammer_3", 299, 0, false, "insufficient_gold", 299, 0},
      {"gold paid", "booster_hammer_3", 300, 0, true, "", 0, 0},
      {"an owned hero is never charged", "buy_hero_luna", 5000, 0, false, "already_owned", 5000, 0},
  };
  // This check runs inside the signal, because a look at the count after try_purchase() returns
  // could not tell whether the writes came before or after the announcement. It is a second
  // listener beside the one from SetUp.
  game.purchase_completed.connect([this](std::string, bool success, PurchaseRecord) {
    if (success) {
      EXPECT_EQ(writes, 2);  // the price and the grant are written before the signal
    }
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    put("unlocked_heroes", json::array({"ray", "luna"}));
    put("gold", c.gold);
    put("gems", c.gems);
    completed.clear();
    const auto result = game.try_purchase(c.product);
    EXPECT_EQ(result.success, c.success);
    EXPECT_EQ(result.reason, c.reason);
    EXPECT_EQ(game.gold(), c.gold_after);
    EXPECT_EQ(game.gems(), c.gems_after);
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0].success, c.success);
    EXPECT_EQ(completed[0].record.reason, c.reason);
  }
  // 2 hammers from the fresh save plus 3 from the one paid purchase; the refused attempt added
  // none.
  EXPECT_EQ(game.booster_count("hammer"), 5);
}

// The return value is the sole answer here, so a caller that waits for the completion signal would
// wait forever.
TEST_F(GameManagerShopTest, an_unknown_product_answers_without_a_signal) {
  const auto result = game.try_purchase("no_such_product");
  EXPECT_EQ(result.reason, "unknown_product");
  EXPECT_FALSE(result.pending);
  EXPECT_TRUE(completed.empty());
  EXPECT_EQ(writes, 0);
}

// Products and the things they unlock have separate ids: unlocking fx_fire marks the product
// shop_fx_fire as owned. A gold pile can be bought again and so never counts as owned.
TEST_F(GameManagerShopTest, ownership_marks_heroes_and_cosmetics_only) {
  const auto luna = vx::ShopCatalog::get_product("buy_hero_luna");
  const auto fx = vx::ShopCatalog::get_product("shop_fx_fire");
  const auto pile = vx::ShopCatalog::get_product("gold_pile");
  // Stops the test before an empty lookup could be dereferenced below.
  ASSERT_TRUE(luna && fx && pile);
  EXPECT_FALSE(game.is_product_already_owned(*luna));
  EXPECT_FALSE(game.is_product_already_owned(*fx));
  ASSERT_TRUE(game.unlock_hero("luna"));
  ASSERT_TRUE(game.unlock_cosmetic("fx_fire"));
  EXPECT_TRUE(game.is_product_already_owned(*luna));
  EXPECT_TRUE(game.is_product_already_owned(*fx));
  EXPECT_FALSE(game.is_product_already_owned(*pile));
}

// A pack prefers a locked hero of its own rarities: with dragon and mira both locked, the starter
// gives mira. If none of those is left it falls back to another locked hero, and with all heroes
// owned it still succeeds and pays a larger sum of gold. The locked lists leave one candidate at
// the deciding step, so the expected hero does not depend on the draw.
TEST_F(GameManagerShopTest, hero_packs_give_a_hero_of_their_rarities_or_their_gold) {
  struct Case {
    const char* name;
    const char* product;
    std::vector<std::string> locked;
    const char* hero_name;
    std::int64_t gold;
  };
  const Case cases[] = {
      {"starter with only a legendary locked", "hero_pack_starter", {"dragon"}, "Dragon", 300},
      {"starter with a rare locked", "hero_pack_starter", {"dragon", "mira"}, "Dr. Mira", 300},
      {"starter with every hero owned", "hero_pack_starter", {}, "", 1200},
      {"elite with every hero owned", "hero_pack_elite", {}, "", 2400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    own_every_hero_but(c.locked);
    put("gold", 0);
    put("gems", 1000);
    const auto result = game.try_purchase(c.product);
    ASSERT_TRUE(result.success);
    // The reward carries the display name, "Dr. Mira", and not the id "mira"; it is empty when no
    // hero was unlocked.
    EXPECT_EQ(result.reward->unlocked_hero, c.hero_name);
    EXPECT_EQ(game.gold(), c.gold);
  }
}

}  // namespace
}  // namespace vxtest
