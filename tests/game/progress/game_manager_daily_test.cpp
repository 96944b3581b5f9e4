// Daily rewards across day boundaries, quest tiers, the wheel's free spin, the first-run tour and the
// story flags.
#include "game/progress/game_manager.h"

#include <gtest/gtest.h>

#include "tests/game/progress/economy_fixture.h"

namespace vxtest {
namespace {

using nlohmann::json;
using vx::GameManager;

// Drives a real game manager over a fake clock and an in-memory save, and checks what a new day or
// a raised counter makes available. Tests plant raw save fields with put(), call the manager, then
// compare its answers with the stored fields and with the write and signal counts kept by the
// fixture. The clock starts late on day 19675, so moving it by DAY crosses one midnight. Setting a
// balance to 0 first makes the later sum show the rewards alone.
class GameManagerDailyTest : public EconomyFixture {
 protected:
  std::int64_t today() const { return game.day_index(); }
};

// Both indices round down: the starting time is about 19675.9 days after 1970, which gives day
// 19675, and 19675 / 7 = 2810.7 gives week 2810. Half a second before midnight still belongs to
// the old day.
TEST_F(GameManagerDailyTest, day_and_week_indices_are_whole_days_and_weeks_of_the_clock) {
  EXPECT_EQ(game.day_index(), 19675);
  EXPECT_EQ(game.week_index(), 2810);
  clock.set_unix_time(19676 * DAY - 0.5);
  EXPECT_EQ(game.day_index(), 19675);
  clock.advance(0.5);
  EXPECT_EQ(game.day_index(), 19676);
  // Casting NaN to an integer is undefined in C++, so the value has to be caught before the
  // conversion.
  clock.set_unix_time(std::numeric_limits<double>::quiet_NaN());  // a broken clock reads as 1970
  EXPECT_EQ(game.day_index(), 0);
}

TEST_F(GameManagerDailyTest, a_fresh_save_claims_day_one) {
  EXPECT_TRUE(game.can_claim_daily());
  EXPECT_FALSE(game.daily_streak_was_reset());
  EXPECT_EQ(game.next_daily_index(), 0);
  EXPECT_EQ(game.daily_claimed_count(), 0);
  put("gold", 0);
  const auto reward = game.claim_daily();
  ASSERT_TRUE(reward);
  EXPECT_EQ(reward->to_json(), (json{{"kind", "gold"}, {"value", 70}, {"unlocked_hero", ""}}));
  EXPECT_EQ(game.gold(), 70);
  // A fresh save already holds 2 hammers, and day one adds 1.
  EXPECT_EQ(game.booster_count("hammer"), 3);
  EXPECT_EQ(stored("daily_day"), 1);
  EXPECT_EQ(stored("daily_last_claim_day"), today());
  EXPECT_EQ(writes, 3);  // the gold, the booster, then the day and the cycle together
  EXPECT_FALSE(game.can_claim_daily());
  EXPECT_FALSE(game.claim_daily());
}

// The row position comes from two fields together: how far the cycle has run and how many days ago
// the last claim was. A gap of one day continues the row, a longer one restarts it, and a last
// claim in the future keeps the position. The reset notice needs a broken cycle, so a gap after a
// finished row (counter 0) restarts without it.
TEST_F(GameManagerDailyTest, the_row_follows_the_last_claim_day) {
  struct Case {
    const char* name;
    std::int64_t daily_day;
    std::int64_t days_since_claim;  // -1: never claimed
    bool claimable;
    bool reset_notice;
    int next_index;
    int claimed_count;
  };
  const Case cases[] = {
      {"claimed yesterday at day 3", 3, 1, true, false, 3, 3},
      {"missed a day part-way", 3, 2, true, true, 0, 0},
      {"day 7 claimed today", 0, 0, false, false, 0, 7},
      {"day 7 claimed yesterday", 0, 1, true, false, 0, 0},
      {"missed a day right after a cycle", 0, 3, true, false, 0, 0},
      {"clock set back before the last claim", 4, -3, true, false, 4, 4},
      {"a damaged cycle counter", -15, 1, true, false, 6, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    put("daily_day", c.daily_day);
    put("daily_last_claim_day", today() - c.days_since_claim);
    EXPECT_EQ(game.can_claim_daily(), c.claimable);
    EXPECT_EQ(game.daily_streak_was_reset(), c.reset_notice);
    EXPECT_EQ(game.next_daily_index(), c.next_index);
    EXPECT_EQ(game.daily_claimed_count(), c.claimed_count);
  }
}

// The clock moves on after each claim, the seventh included, so the loop ends on an eighth day
// with the row back at index 0 and its first reward due again.
TEST_F(GameManagerDailyTest, seven_claims_on_seven_days_pay_the_whole_row_and_start_again) {
  put("gold", 0);
  put("gems", 0);
  put("boosters", json::object());
  for (const vx::DailyRewardRow& row : GameManager::daily_rewards()) {
    SCOPED_TRACE(row.day);
    const auto reward = game.claim_daily();
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->kind, row.kind);
    clock.advance(DAY);
  }
  EXPECT_EQ(game.gold(), 70 + 110 + 160);
  EXPECT_EQ(game.gems(), 6);
  std::vector<std::string> chest_types;
  for (const vx::ChestEntry& chest : game.chests()) chest_types.push_back(chest.type);
  EXPECT_EQ(chest_types, (std::vector<std::string>{"common", "rare", "epic"}));
  EXPECT_EQ(game.booster_count("hammer"), 4);
  EXPECT_EQ(game.booster_count("rocket"), 3);
  EXPECT_EQ(game.booster_count("bomb"), 3);
  EXPECT_EQ(game.booster_count("storm"), 2);
  EXPECT_EQ(game.next_daily_index(), 0);
  EXPECT_EQ(game.claim_daily()->value, 70);

  // The last claim is now two days old with the counter at 1. The claim therefore pays day one
  // again and stores 1, where an unbroken streak would have stored 2.
  clock.advance(2 * DAY);  // a missed day restarts at day 1
  EXPECT_TRUE(game.daily_streak_was_reset());
  EXPECT_EQ(game.claim_daily()->value, 70);
  EXPECT_EQ(stored("daily_day"), 1);
}

// Progress is the lifetime counter less what earlier tiers used up, capped at the target: 100
// matched gems with one tier of 60 claimed show 40 of 60, and 3 arena wins against a target of 1
// show 1.
TEST_F(GameManagerDailyTest, quest_status_counts_within_the_tier) {
  put("quests_progress", {{"gems_matched", 100}, {"arena_wins", 3}});
  put("quests_claimed", {{"q_gems", 1}});
  const auto list = game.quest_status_list();
  ASSERT_EQ(list.size(), 7u);
  EXPECT_EQ(list[0].id, "q_gems");
  EXPECT_EQ(list[0].current, 40);
  EXPECT_EQ(list[0].target, 60);
  EXPECT_FALSE(list[0].ready);
  EXPECT_EQ(list[0].booster, "");
  EXPECT_EQ(list[4].id, "q_arena");
  EXPECT_EQ(list[4].current, 1);
  EXPECT_TRUE(list[4].ready);
  EXPECT_EQ(list[4].booster, "rocket");
  EXPECT_TRUE(game.has_claimable_quest());

  game.set_web_portal_build(true);
  EXPECT_EQ(game.quest_status_list().size(), 6u);
  // The counter is well filled, so the refusal comes from the portal build and not from missing
  // progress.
  put("quests_progress", {{"online_wins", 5}});
  EXPECT_FALSE(game.claim_quest("q_online"));
}

// Gold climbs by 3 over two tiers, with the half dropped in between (6, 7.5 as 7, 9), until it
// stays at 21 from tier 10. The booster returns at tier 8. No progress is planted, because the
// status lists a tier's reward before it is ready.
TEST_F(GameManagerDailyTest, quest_rewards_grow_with_the_tier_up_to_the_cap) {
  const std::int64_t gold[] = {6, 7, 9, 10, 12, 13, 15, 16, 18, 19, 21, 21, 21};
  const std::int64_t gems[] = {0, 0, 0, 1, 0, 1, 0, 1, 0, 1, 1, 1, 0};
  for (int tier = 0; tier < 13; ++tier) {
    SCOPED_TRACE(tier);
    put("quests_claimed", {{"q_gems", tier}});
    const vx::QuestStatus status = game.quest_status_list().front();
    EXPECT_EQ(status.gold, gold[tier]);
    EXPECT_EQ(status.gems, gems[tier]);
    EXPECT_EQ(status.booster, tier % 8 == 0 ? "hammer" : "");
  }
}

// Three wins cover three tiers of one win, so three claims succeed in a row and a fourth finds
// nothing left. The win counter stays at 3 while the claimed tier rises to 3, and the payments add
// up to 8 + 9 + 11 = 28 gold.
TEST_F(GameManagerDailyTest, a_claim_pays_one_tier_and_a_counter_never_resets) {
  put("quests_progress", {{"arena_wins", 3}});
  put("gold", 0);
  put("gems", 0);
  put("boosters", json::object());
  const vx::QuestClaim expected[] = {{8, 0, "rocket"}, {9, 0, ""}, {11, 0, ""}};
  for (const vx::QuestClaim& claim : expected) {
    reset_counts();
    EXPECT_EQ(game.claim_quest("q_arena"), claim);
    EXPECT_EQ(quests, 1);
    // The gem balance is written even when the tier pays 0 gems, which is why a claim without a
    // booster still counts 3.
    EXPECT_EQ(writes, claim.booster.empty() ? 3 : 4);  // tier, gold, gems, booster
  }
  EXPECT_FALSE(game.claim_quest("q_arena"));
  EXPECT_FALSE(game.claim_quest("q_nothing"));
  EXPECT_EQ(game.gold(), 28);
  EXPECT_EQ(game.booster_count("rocket"), 1);
  EXPECT_EQ(game.quest_stat("arena_wins"), 3);
  EXPECT_EQ(stored("quests_claimed")["q_arena"], 3);
}

TEST_F(GameManagerDailyTest, the_wheel_spins_free_once_a_day) {
  EXPECT_TRUE(game.can_free_spin());
  game.mark_free_spin_used();
  EXPECT_FALSE(game.can_free_spin());
  clock.advance(DAY);
  EXPECT_TRUE(game.can_free_spin());
  game.mark_free_spin_used();
  // The stored day is now one ahead of today. The spin opens because the two days differ; a test
  // for a later day would keep it shut.
  clock.advance(-DAY);  // moving the clock back opens the spin again, on purpose
  EXPECT_TRUE(game.can_free_spin());
}

// With no menu present, starting the tour sets step 1 and requests the menu scene. With a menu
// present it is shown directly, so the scene list does not grow.
TEST_F(GameManagerDailyTest, the_tour_starts_on_the_menu_or_takes_the_player_there) {
  EXPECT_TRUE(game.should_start_onboarding());
  game.start_guided_onboarding();
  EXPECT_EQ(game.onboarding_step(), 1);
  EXPECT_EQ(scenes.scenes, std::vector<std::string>{"menu"});

  FakeMainMenu menu;
  scenes.menu = &menu;
  game.skip_onboarding();
  EXPECT_EQ(game.onboarding_step(), 0);
  EXPECT_FALSE(game.should_start_onboarding());
  EXPECT_EQ(stored("tutorial_done"), true);
  game.start_guided_onboarding();
  EXPECT_EQ(menu.shown, 1);
  EXPECT_EQ(scenes.scenes.size(), 1u);
  // Starting the tour again undoes the finished mark left by the skip, so a tour broken off here
  // would be offered again.
  EXPECT_TRUE(game.should_start_onboarding());
}

TEST_F(GameManagerDailyTest, the_tour_bonus_is_paid_once_ever) {
  put("gold", 0);
  EXPECT_EQ(game.grant_onboarding_completion_bonus(), 100);
  EXPECT_EQ(game.grant_onboarding_completion_bonus(), 0);
  EXPECT_EQ(game.gold(), 100);
  // The refused second payment sends no currency signal either.
  EXPECT_EQ(currencies, 1);
}

TEST_F(GameManagerDailyTest, stories_are_marked_once_and_the_newest_unseen_chapter_story_is_offered) {
  game.mark_hero_story_seen("luna");
  game.mark_hero_story_seen("luna");
  EXPECT_TRUE(game.has_seen_hero_story("luna"));
  // The repeated mark finds the story already seen and saves nothing.
  EXPECT_EQ(writes, 1);

  // A transition matches one exact stage, the first after a block of 20; its neighbours 20 and 102
  // give an empty name.
  const std::pair<std::int64_t, const char*> transitions[] = {
      {21, "ch1_to_ch2"}, {41, "ch2_to_ch3"}, {61, "ch3_to_ch4"}, {81, "ch4_to_ch5"},
      {101, "ch5_epilogue"}, {20, ""}, {102, ""}, {1, ""}};
  for (const auto& [stage, story] : transitions) EXPECT_EQ(GameManager::chapter_story_for_transition(stage), story);

  EXPECT_EQ(game.latest_unseen_chapter_story(), "");
  put("campaign_max_stage", 101);
  EXPECT_EQ(game.latest_unseen_chapter_story(), "ch5_epilogue");
  game.mark_chapter_story_seen("ch5_epilogue");
  EXPECT_EQ(game.latest_unseen_chapter_story(), "ch4_to_ch5");
  // Stage 60 has passed 21 and 41 but not 61, so the second transition is the newest one reached.
  put("campaign_max_stage", 60);
  EXPECT_EQ(game.latest_unseen_chapter_story(), "ch2_to_ch3");
}

}  // namespace
}  // namespace vxtest
