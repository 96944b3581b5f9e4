// Battle modes: the start operations, the difficulty and arena gates, leagues, the tournament's rounds,
// the campaign's progress and star chest, and what each mode grants for a finished battle.
#include "game/progress/game_manager.h"

#include <gtest/gtest.h>

#include "game/progress/campaign_catalog.h"
#include "tests/game/progress/economy_fixture.h"

namespace vxtest {
namespace {

using nlohmann::json;
using vx::BattleResult;
using vx::Difficulty;
using vx::GameManager;

// Plays battles through a real GameManager on the fixture's temporary save and checks both the
// returned BattleResult and what the save then holds. Tests write save keys directly with put,
// choose a mode with a start operation, and finish the battle with apply_battle_result, which pays
// by the mode chosen last. Mode and stage stay set between calls, so several results can follow
// one start. Chest luck comes from the scripted draws; with no script each draw reads as 0.99 and
// no lucky chest drops. The write and signal counters restart at every put, so a count covers only
// what follows the last one.
class GameManagerBattleTest : public EconomyFixture {
 protected:
  // A tournament at the given round, entered as the battle screen would find it.
  void in_tournament(int round) {
    // The round is put into the save before the call, because continue_tournament_battle does
    // nothing unless a tournament is active.
    put("tournament_active", true);
    put("tournament_round", round);
    game.continue_tournament_battle();
    reset_counts();
  }
};

TEST_F(GameManagerBattleTest, start_operations_set_the_mode_and_go_to_the_battle) {
  game.start_arena_battle();
  EXPECT_EQ(game.battle_mode(), GameManager::MODE_ARENA);
  // A stage below 1 is raised to 1, so -4 starts the first stage.
  game.start_campaign_battle(-4);
  EXPECT_EQ(game.battle_mode(), GameManager::MODE_CAMPAIGN);
  EXPECT_EQ(game.current_campaign_stage(), 1);

  json match = {{"board_seed", 77}, {"opponent", {{"hero_id", "volt"}}}};
  game.start_online_pvp_match(match);
  // Changing the caller's object after the call shows that the manager keeps its own copy of the
  // match.
  match["board_seed"] = 1;  // the online service's own frame may change later
  EXPECT_EQ(game.online_pvp_match()["board_seed"], 77);
  EXPECT_EQ(game.battle_mode(), GameManager::MODE_ONLINE_PVP);

  game.continue_tournament_battle();  // no tournament: nothing happens
  EXPECT_EQ(game.battle_mode(), GameManager::MODE_ONLINE_PVP);
  // Three scene changes for four calls: the refused tournament call adds none. Choosing a mode is
  // not saved either, hence no writes.
  EXPECT_EQ(scenes.scenes, (std::vector<std::string>{"battle", "battle", "battle"}));
  EXPECT_EQ(writes, 0);
}

TEST_F(GameManagerBattleTest, chapters_gate_the_difficulties) {
  struct Case {
    std::int64_t max_stage;
    int chapters;
    Difficulty highest;
  };
  // A chapter is 20 stages and counts once the stage after it is open: (21 - 1) / 20 = 1, while
  // stage 20 still gives 0. The count stops at 5, so 150 gives 5 and not 7, and a negative stage
  // gives 0. Each completed chapter opens one more difficulty, up to HARD at two.
  const Case cases[] = {{1, 0, Difficulty::EASY},    {20, 0, Difficulty::EASY}, {21, 1, Difficulty::NORMAL},
                        {41, 2, Difficulty::HARD},   {101, 5, Difficulty::HARD}, {150, 5, Difficulty::HARD},
                        {-9, 0, Difficulty::EASY}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.max_stage);
    put("campaign_max_stage", c.max_stage);
    EXPECT_EQ(game.completed_chapters(), c.chapters);
    EXPECT_EQ(game.highest_unlocked_difficulty(), c.highest);
  }

  put("campaign_max_stage", 21);
  put("arena_difficulty", 2);
  EXPECT_EQ(game.arena_difficulty(), Difficulty::NORMAL);  // lowered when read, not rewritten
  // One completed chapter opens NORMAL only, so a request for 2 is refused and the stored 2 is
  // left untouched.
  EXPECT_FALSE(game.set_arena_difficulty(2));
  EXPECT_FALSE(game.set_arena_difficulty(9));  // clamped to HARD, still locked
  EXPECT_EQ(writes, 0);
  EXPECT_EQ(stored("arena_difficulty"), 2);
  // Values below the range clamp to EASY, which needs no chapter, so this call succeeds and writes
  // 0.
  EXPECT_TRUE(game.set_arena_difficulty(-3));
  EXPECT_EQ(stored("arena_difficulty"), 0);
  // An unknown difficulty needs chapter 0, the same answer as an open one. A setter must therefore
  // clamp before it asks, as the refused 9 above shows.
  EXPECT_EQ(GameManager::required_chapter_for_difficulty(7), 0);
}

TEST_F(GameManagerBattleTest, arenas_need_trophies_and_chapters_and_a_locked_choice_fights_in_the_first) {
  // 250 trophies and one completed chapter: enough for the second arena, not for frozen_kingdom.
  put("trophies", 250);
  put("campaign_max_stage", 21);
  EXPECT_TRUE(game.is_arena_unlocked(GameManager::get_arena("fire_lands")));
  EXPECT_FALSE(game.is_arena_unlocked(GameManager::get_arena("frozen_kingdom")));
  EXPECT_EQ(GameManager::get_arena("nowhere").id, "crystal_valley");

  game.set_current_arena_id("frozen_kingdom");
  game.start_arena_battle();
  // The locked choice stays stored, and only the arena fought in falls back to the first. The
  // check runs on each read, so the choice takes effect once its conditions are met.
  EXPECT_EQ(game.current_arena().id, "crystal_valley");
  EXPECT_EQ(game.current_arena_id(), "frozen_kingdom");
  game.set_current_arena_id("fire_lands");
  EXPECT_EQ(game.current_arena_index(), 1);
}

TEST_F(GameManagerBattleTest, the_campaign_and_the_tournament_choose_their_own_arena) {
  game.start_campaign_battle(45);
  EXPECT_EQ(game.current_arena().id, vx::CampaignCatalog::get_stage(45).arena_id);

  // Pairs of round and arena index. Round 3 jumps to index 4 rather than 2, and round 0, which no
  // running tournament should hold, falls back to the first arena.
  const std::pair<int, int> rounds[] = {{0, 0}, {1, 0}, {2, 1}, {3, 4}};
  for (const auto& [round, index] : rounds) {
    SCOPED_TRACE(round);
    in_tournament(round);
    EXPECT_EQ(game.current_arena_index(), index);  // no unlock test
  }
}

TEST_F(GameManagerBattleTest, leagues_follow_the_trophies) {
  struct Case {
    std::int64_t trophies;
    const char* league;
    const char* next;  // "" in the top league
  };
  // The lower bound belongs to the higher league: 249 trophies are bronze and 250 silver, 599
  // silver and 600 gold.
  const Case cases[] = {{0, "bronze", "silver"},  {249, "bronze", "silver"}, {250, "silver", "gold"},
                        {599, "silver", "gold"},  {600, "gold", "legend"},   {1000, "legend", ""},
                        {99999, "legend", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trophies);
    put("trophies", c.trophies);
    EXPECT_EQ(game.current_league().id, c.league);
    const auto next = game.next_league();
    EXPECT_EQ(next ? std::string(next->id) : std::string(), c.next);
  }
}

TEST_F(GameManagerBattleTest, the_weekly_prize_is_paid_once_a_week_and_again_after_the_clock_goes_back) {
  put("trophies", 300);
  put("gold", 0);
  put("gems", 0);
  const auto prize = game.claim_weekly_league();
  ASSERT_TRUE(prize);
  EXPECT_EQ(prize->league.id, "silver");
  EXPECT_EQ(prize->gold, 220);
  EXPECT_EQ(prize->gems, 10);
  EXPECT_EQ(prize->chest, "rare");
  EXPECT_EQ(game.gold(), 220);
  EXPECT_EQ(game.gems(), 10);
  EXPECT_EQ(game.chests().at(0).type, "rare");
  // Each grant saves on its own. With the week stored first, a run that stops between the writes
  // cannot claim the same prize again.
  EXPECT_EQ(writes, 4);  // the week first, then gold, gems, chest

  EXPECT_FALSE(game.can_claim_weekly_league());
  EXPECT_FALSE(game.claim_weekly_league());
  clock.advance(WEEK);
  EXPECT_TRUE(game.can_claim_weekly_league());
  // The claim was made in week 2810 and the clock now stands in week 2808. The claim passes
  // because the stored week is compared for being different, not for being earlier; otherwise a
  // clock set back would block prizes until it caught up.
  clock.set_unix_time(START_TIME - 2 * WEEK);
  EXPECT_TRUE(game.claim_weekly_league());
}

TEST_F(GameManagerBattleTest, the_first_tournament_of_a_day_is_free_and_the_next_costs_one_hundred_gold) {
  put("gold", 0);
  EXPECT_TRUE(game.can_free_tournament());
  // With no gold at all, success proves that the free entry was used.
  EXPECT_EQ(game.start_tournament(), vx::OperationResult::ok());
  EXPECT_EQ(stored("tournament_last_free_day"), game.day_index());
  EXPECT_TRUE(game.is_tournament_active());
  EXPECT_EQ(game.tournament_round(), 1);
  EXPECT_EQ(game.battle_mode(), GameManager::MODE_TOURNAMENT);
  EXPECT_EQ(writes, 2);  // the free day, then the state in one write

  reset_counts();
  EXPECT_TRUE(game.start_tournament().success);  // active: entered again, nothing charged
  EXPECT_EQ(writes, 0);

  game.abandon_tournament();
  put("gold", 99);
  // 99 gold is one short. The refusal comes before any change: no tournament starts, and nothing
  // is written.
  EXPECT_EQ(game.start_tournament(), vx::OperationResult::failed("insufficient_gold"));
  EXPECT_FALSE(game.is_tournament_active());
  EXPECT_EQ(writes, 0);

  put("gold", 100);
  EXPECT_TRUE(game.start_tournament().success);
  EXPECT_EQ(game.gold(), 0);
  // The free start, the re-entry and the paid start each went to the battle; the refused start did
  // not.
  EXPECT_EQ(scenes.scenes.size(), 3u);

  clock.advance(DAY);
  EXPECT_TRUE(game.can_free_tournament());
}

TEST_F(GameManagerBattleTest, tournament_rounds_pay_by_the_table_and_carry_hit_points) {
  struct Case {
    const char* name;
    int round;
    bool won;
    double hp_ratio;
    std::int64_t gold, gems, trophies, xp;
    const char* chest;
    int next_round;
    bool champion;
    int next_hp_pct;
  };
  // A won round hands on the remaining hit points plus 35 percentage points, capped at 100: 0.1
  // gives 10 + 35 = 45, 0.8 gives 115 and so 100, and 0.0 gives 35. When the run ends, by a loss
  // or by the title, the value goes back to 100 and the round to 0. Consolation gold grows by 35 a
  // round: 30, 65, 100.
  const Case cases[] = {
      {"round 1 won at 10 per cent", 1, true, 0.1, 55, 0, 12, 10, "", 2, false, 45},
      {"round 1 won at 80 per cent", 1, true, 0.8, 55, 0, 12, 10, "", 2, false, 100},
      {"round 2 won with nothing left", 2, true, 0.0, 85, 0, 12, 10, "", 3, false, 35},
      {"round 3 won: champion", 3, true, 0.5, 200, 10, 35, 25, "legendary", 0, true, 100},
      {"round 1 lost", 1, false, 0.0, 30, 0, -10, 5, "", 0, false, 100},
      {"round 2 lost", 2, false, 0.3, 65, 0, -10, 5, "", 0, false, 100},
      {"round 3 lost", 3, false, 0.3, 100, 0, -10, 5, "rare", 0, false, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    put("gold", 0);
    put("gems", 0);
    // Starting at 100 leaves room for the loss of 10, so the balance shows the full change instead
    // of stopping at zero.
    put("trophies", 100);
    put("chests", json::array());
    in_tournament(c.round);
    const BattleResult result = game.apply_battle_result(c.won, 3, 0, c.hp_ratio);
    EXPECT_EQ(result.mode, "tournament");
    EXPECT_EQ(result.tournament_round, c.round);
    EXPECT_EQ(result.gold, c.gold);
    EXPECT_EQ(result.gems, c.gems);
    EXPECT_EQ(result.trophies, c.trophies);
    EXPECT_EQ(result.xp, c.xp);
    EXPECT_EQ(result.chest, c.chest);
    EXPECT_EQ(result.tournament_next_round, c.next_round);
    EXPECT_EQ(result.tournament_champion, c.champion);
    EXPECT_EQ(result.next_hp_pct, c.next_hp_pct);
    EXPECT_EQ(game.gold(), c.gold);
    EXPECT_EQ(game.gems(), c.gems);
    EXPECT_EQ(game.trophies(), 100 + c.trophies);
    EXPECT_EQ(game.chests().size(), std::string(c.chest).empty() ? 0u : 1u);
    EXPECT_EQ(game.is_tournament_active(), c.next_round > 0);
    EXPECT_EQ(game.tournament_round(), c.next_round);
    // The carried ratio is compared only while the tournament goes on; it is the reported
    // percentage divided by 100.
    if (c.next_round > 0) {
      EXPECT_DOUBLE_EQ(game.tournament_hp_ratio(), c.next_hp_pct / 100.0);
    }
    // Tournament wins count towards the arena quest. The progress is cleared after each row, or an
    // earlier win would still show in the rows that are lost.
    EXPECT_EQ(game.quest_stat("arena_wins") > 0, c.won);
    put("quests_progress", json::object());
  }
}

TEST_F(GameManagerBattleTest, the_carried_hit_points_read_back_within_a_quarter_and_all) {
  // Numbers are clamped to 0.25 and 1.0, so -1 reads as 0.25 and 3.0 as 1.0. A value that is no
  // number reads as full hit points.
  const std::pair<json, double> cases[] = {{0.1, 0.25}, {0.6, 0.6}, {3.0, 1.0}, {"x", 1.0}, {-1, 0.25}};
  for (const auto& [value, expected] : cases) {
    SCOPED_TRACE(value.dump());
    put("tournament_hp_ratio", value);
    EXPECT_DOUBLE_EQ(game.tournament_hp_ratio(), expected);
  }
}

TEST_F(GameManagerBattleTest, arena_gold_grows_with_the_difficulty_and_the_streak) {
  struct Case {
    int difficulty;
    std::int64_t wins[4];
    std::int64_t loss;
    std::int64_t win_trophies;
  };
  // The four wins use streak factors 1.0, 1.1, 1.2 and 1.3, rounded to the nearest whole: on easy
  // 136 * 1.1 = 149.6 gives 150, and 136 * 1.2 = 163.2 gives 163.
  const Case cases[] = {
      {0, {136, 150, 163, 177}, 30, 25},
      {1, {160, 176, 192, 208}, 35, 25},
      {2, {216, 238, 259, 281}, 47, 30},
  };
  // Stage 41 means two completed chapters, which opens all three difficulties; with less, the
  // ASSERT below would stop the test.
  put("campaign_max_stage", 41);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.difficulty);
    ASSERT_TRUE(game.set_arena_difficulty(c.difficulty));
    game.start_arena_battle();
    for (int i = 0; i < 5; ++i) {
      const BattleResult result = game.apply_battle_result(true);
      EXPECT_EQ(result.gold, c.wins[std::min(i, 3)]);  // the fifth win still counts 1.3
      EXPECT_EQ(result.xp, 10);
      EXPECT_EQ(result.trophies, c.win_trophies);
      EXPECT_EQ(result.stars, 0);
      EXPECT_EQ(result.chest, "");  // no lucky draw scripted
    }
    EXPECT_EQ(game.arena_win_streak(), 5);
    // The loss sets the streak back to 0, so the next difficulty starts again at factor 1.0.
    const BattleResult loss = game.apply_battle_result(false);
    EXPECT_EQ(loss.gold, c.loss);
    EXPECT_EQ(loss.xp, 4);
    EXPECT_EQ(loss.trophies, -15);
    EXPECT_EQ(game.arena_win_streak(), 0);
  }
}

TEST_F(GameManagerBattleTest, an_arena_win_grants_gold_xp_to_player_and_hero_trophies_and_maybe_a_chest) {
  put("campaign_max_stage", 41);
  struct Case {
    const char* name;
    int difficulty;
    double drop, pick;
    const char* chest;
  };
  // The first draw decides whether a chest drops, the second which type. Both tests are strict:
  // 0.64 is below the hard limit of 0.65 and drops, while 0.5 on easy equals its limit and does
  // not. In the same way a pick of 0.27 is rare and 0.28 already common. The row without a drop
  // stands last, so no later row could read a pick it left in the script.
  const Case cases[] = {
      {"hard drops below 0.65: epic", 2, 0.64, 0.04, "epic"},
      {"rare below 0.28", 2, 0.1, 0.27, "rare"},
      {"common above", 0, 0.49, 0.28, "common"},
      {"easy keeps it at 0.5", 0, 0.5, 0.0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    put("gold", 0);
    put("trophies", 0);
    put("player_xp", 0);
    put("hero_xp", {{"ray", 0}});
    put("chests", json::array());
    ASSERT_TRUE(game.set_arena_difficulty(c.difficulty));
    // Setting the difficulty writes the save too, so the counts are cleared after it and before
    // the battle.
    reset_counts();
    draws.push_real(c.drop);
    draws.push_real(c.pick);
    // No start operation has run here: a new manager's battles already count as arena battles.
    const BattleResult result = game.apply_battle_result(true);
    EXPECT_EQ(result.chest, c.chest);
    EXPECT_EQ(game.chests().size(), std::string(c.chest).empty() ? 0u : 1u);
    EXPECT_EQ(game.gold(), result.gold);
    EXPECT_EQ(game.player_xp(), 10);
    EXPECT_EQ(game.hero_xp("ray"), 10);
    EXPECT_EQ(game.trophies(), result.trophies);
    // quest, streak, gold, xp, hero xp, trophies, and the chest when one dropped
    EXPECT_EQ(writes, std::string(c.chest).empty() ? 6 : 7);
    EXPECT_EQ(currencies, 2);
    EXPECT_EQ(quests, 1);
    EXPECT_EQ(chests, std::string(c.chest).empty() ? 0 : 1);
    // Each row begins as a first win, without a streak bonus left over from the row before.
    put("arena_win_streak", 0);
  }
}

TEST_F(GameManagerBattleTest, an_arena_loss_asks_for_fifteen_trophies_and_the_balance_stops_at_zero) {
  put("trophies", 10);
  put("arena_win_streak", 3);
  const BattleResult result = game.apply_battle_result(false);
  // The result reports the nominal -15, although only 10 trophies could be taken: 10 - 15 stops at
  // 0.
  EXPECT_EQ(result.trophies, -15);
  EXPECT_EQ(game.trophies(), 0);
  EXPECT_EQ(game.arena_win_streak(), 0);
  EXPECT_EQ(game.quest_stat("arena_wins"), 0);
  // A loss never rolls for a chest, so it uses up no draw.
  EXPECT_EQ(draws.taken, 0);
}

TEST_F(GameManagerBattleTest, a_first_campaign_clear_pays_the_stage_and_a_replay_forty_per_cent) {
  const vx::StageRecord stage = vx::CampaignCatalog::get_stage(5);
  // Without a chest on this stage, the checks that it is granted and needs no draw would prove
  // nothing.
  ASSERT_FALSE(stage.chest.empty());
  put("campaign_max_stage", 5);
  put("gold", 0);
  put("gems", 0);
  game.start_campaign_battle(5);
  BattleResult result = game.apply_battle_result(true, 2, 10);
  EXPECT_EQ(result.stage, 5);
  EXPECT_EQ(result.stars, 2);
  // The third argument, 10, is bonus gold added to the stage's own reward.
  EXPECT_EQ(result.gold, stage.gold + 10);
  EXPECT_EQ(result.gems, stage.gems);
  EXPECT_EQ(result.xp, stage.xp);
  EXPECT_EQ(result.trophies, 0);
  EXPECT_EQ(result.chest, stage.chest);
  EXPECT_EQ(game.stage_stars(5), 2);
  EXPECT_EQ(game.campaign_max_stage(), 6);
  EXPECT_EQ(game.gold(), stage.gold + 10);
  EXPECT_EQ(game.gems(), stage.gems);
  EXPECT_EQ(draws.taken, 0);  // the stage's chest needs no draw

  game.start_campaign_battle(5);
  draws.push_real(0.17);
  result = game.apply_battle_result(true, 3, 10);
  // The bonus is added before the cut, and the product is divided last in whole numbers, so any
  // fraction is dropped. A replay also pays no gems, and its chest depends on a draw instead of
  // the stage's record.
  EXPECT_EQ(result.gold, static_cast<std::int64_t>((stage.gold + 10) * 4 / 10));
  EXPECT_EQ(result.gems, 0);
  EXPECT_EQ(result.chest, "common");
  EXPECT_EQ(game.stage_stars(5), 3);
  EXPECT_EQ(game.campaign_max_stage(), 6);

  // The script is empty now, so the draw reads 0.99 and no chest drops.
  result = game.apply_battle_result(true, 1);  // fewer stars never lower the best
  EXPECT_EQ(result.chest, "");
  EXPECT_EQ(game.stage_stars(5), 3);
  // Replays count for the quest as well: one first clear and two replays.
  EXPECT_EQ(game.quest_stat("campaign_wins"), 3);
}

TEST_F(GameManagerBattleTest, a_campaign_win_counts_at_least_one_star_and_a_loss_changes_no_progress) {
  game.start_campaign_battle(1);
  EXPECT_EQ(game.apply_battle_result(true, 0).stars, 1);
  EXPECT_EQ(game.stage_stars(1), 1);
  // Stars are kept within 1 to 3 for a win, so 9 counts as 3.
  EXPECT_EQ(game.apply_battle_result(true, 9).stars, 3);

  game.start_campaign_battle(2);
  put("gold", 0);
  // The stars and the 40 bonus gold passed in are ignored on a loss, which pays a flat 25 gold.
  const BattleResult loss = game.apply_battle_result(false, 3, 40);
  EXPECT_EQ(loss.stars, 0);
  EXPECT_EQ(loss.gold, 25);
  EXPECT_EQ(loss.xp, 4);
  EXPECT_EQ(loss.chest, "");
  EXPECT_EQ(game.gold(), 25);
  EXPECT_EQ(game.stage_stars(2), 0);
  // The 2 comes from winning stage 1 above, as do the two quest wins; losing stage 2 adds to
  // neither.
  EXPECT_EQ(game.campaign_max_stage(), 2);
  EXPECT_EQ(game.quest_stat("campaign_wins"), 2);
}

TEST_F(GameManagerBattleTest, a_stage_unlocks_its_hero_only_while_the_hero_is_locked) {
  ASSERT_EQ(vx::CampaignCatalog::get_stage(10).unlock_hero, "luna");
  put("campaign_max_stage", 10);
  game.start_campaign_battle(10);
  // The result carries the hero's display name, while the catalogue and the unlock check use the
  // id.
  EXPECT_EQ(game.apply_battle_result(true).unlocked_hero, "Luna");
  EXPECT_TRUE(game.is_hero_unlocked("luna"));

  // The progress goes back to stage 10 but the hero stays unlocked, so the second win has nobody
  // to announce.
  put("campaign_max_stage", 10);
  EXPECT_EQ(game.apply_battle_result(true).unlocked_hero, "");
}

TEST_F(GameManagerBattleTest, the_star_chest_pays_one_tier_per_claim) {
  json stars = json::object();
  for (int stage = 1; stage <= 8; ++stage) stars[std::to_string(stage)] = 3;
  stars["9"] = 1;
  stars["10"] = "junk";  // a damaged entry counts nothing
  put("stage_stars", stars);
  put("gold", 0);
  put("gems", 0);
  // Eight stages with 3 stars and one with 1 make 25.
  EXPECT_EQ(game.total_campaign_stars(), 25);
  EXPECT_EQ(game.star_chest_progress(), (vx::StarChestProgress{25, 12, true}));

  const auto first = game.claim_star_chest();
  ASSERT_TRUE(first);
  EXPECT_EQ(*first, (vx::StarChestPrize{160, 8, "rare"}));
  EXPECT_EQ(game.gold(), 160);
  EXPECT_EQ(game.gems(), 8);
  EXPECT_EQ(game.booster_count("hammer"), 3);
  EXPECT_EQ(game.booster_count("shuffle"), 3);
  // The tier is saved before the prizes, so an interrupted claim cannot be repeated for the same
  // tier.
  EXPECT_EQ(writes, 6);  // tier, gold, gems, hammer, shuffle, chest
  EXPECT_TRUE(game.claim_star_chest());
  // Stars are not spent: the total stays 25 while the goal rises by 12 a tier. The second claim
  // needed 24 and passed; the third needs 36 and is refused.
  EXPECT_EQ(game.star_chest_progress(), (vx::StarChestProgress{25, 36, false}));
  EXPECT_FALSE(game.claim_star_chest());
}

TEST_F(GameManagerBattleTest, an_online_duel_pays_its_fixed_rewards_and_counts_both_quests) {
  json match = {{"board_seed", 5}};
  game.start_online_pvp_match(match);
  put("gold", 0);
  put("gems", 0);
  // A won duel drops its rare chest on a draw below 0.4: 0.39 gives one, and 0.4 itself, scripted
  // further down, does not.
  draws.push_real(0.39);
  BattleResult result = game.apply_battle_result(true);
  EXPECT_EQ(result.mode, "online_pvp");
  EXPECT_EQ(result.gold, 65);
  EXPECT_EQ(result.xp, 25);
  EXPECT_EQ(result.trophies, 30);
  EXPECT_EQ(result.gems, 2);
  EXPECT_EQ(result.chest, "rare");
  EXPECT_EQ(game.gems(), 2);
  EXPECT_EQ(game.quest_stat("arena_wins"), 1);
  EXPECT_EQ(game.quest_stat("online_wins"), 1);

  draws.push_real(0.4);
  EXPECT_EQ(game.apply_battle_result(true).chest, "");

  reset_counts();
  result = game.apply_battle_result(false);
  EXPECT_EQ(result.gold, 20);
  EXPECT_EQ(result.xp, 10);
  EXPECT_EQ(result.trophies, -15);
  EXPECT_EQ(result.gems, 0);
  // A lost duel signals no quest change, and the gems are paid for wins only.
  EXPECT_EQ(quests, 0);
  EXPECT_EQ(game.arena_win_streak(), 0);  // an online duel keeps no arena streak
}

}  // namespace
}  // namespace vxtest
