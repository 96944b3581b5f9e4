// The campaign stage generator: worked stages, every chapter, kinds and cycles, stages past 100, big numbers.
#include "game/progress/campaign_catalog.h"

#include <gtest/gtest.h>

#include <limits>

#include <nlohmann/json.hpp>

#include "tests/game/progress/fake_text.h"

namespace vx {
namespace {

// Used both as an input and as the value that overflowing results stop at.
constexpr std::int64_t INT64_TOP = std::numeric_limits<std::int64_t>::max();

// Groups the five board counts, so a test can compare them in one step and see them together when
// they differ.
struct Obstacles {
  std::int64_t ice, crates, stones, slime, treasures;
};

Obstacles _obstacles(const StageRecord& r) {
  return {r.ice_count, r.crate_count, r.stone_count, r.slime_count, r.treasure_count};
}

bool operator==(const Obstacles& a, const Obstacles& b) {
  return a.ice == b.ice && a.crates == b.crates && a.stones == b.stones && a.slime == b.slime &&
         a.treasures == b.treasures;
}

// Found by GoogleTest through the type's namespace. A mismatch then prints as 10/6/3/0/1 instead
// of raw bytes, in the order ice, crates, stones, slime, treasures.
void PrintTo(const Obstacles& o, std::ostream* os) {
  *os << o.ice << "/" << o.crates << "/" << o.stones << "/" << o.slime << "/" << o.treasures;
}

// One line of the designers' worked table.
struct WorkedRow {
  std::int64_t stage;
  StageKind kind;
  // Zero on stages that are not bosses.
  std::int64_t boss_hp;
  std::int64_t moves;
  // Zero on stages without a time limit; timed stages still carry a move count.
  double time;
  std::vector<GemGoal> goals;
  Obstacles obstacles;
  // Whether the obstacles must be cleared to win. Stage 3 has none and stage 5 has ice, yet both
  // are false.
  bool clear_all;
  std::vector<PortalPair> portals;
  std::int64_t gold, gems, xp;
  std::string chest, hero;
};

// Compares whole rows from each chapter and kind. The rewards are easy to check by hand: xp is 10
// + 2n, and gold is 10n plus 65 for a puzzle, 110 for a timed stage or 150 for a boss. Stage 29, a
// timed one, gives 290 + 110 = 400 gold and 68 xp.
TEST(CampaignCatalog, reproduces_the_worked_stages) {
  using K = StageKind;
  const std::vector<PortalPair> none;
  const std::vector<PortalPair> one = {{1, 6}};
  const std::vector<PortalPair> two = {{1, 6}, {2, 5}};
  // Stages 5 and 10 show the two chest kinds, and 10 and 100 a hero unlock; the rows from 64 on
  // bring in the portals.
  const std::vector<WorkedRow> rows = {
      {1, K::PUZZLE, 0, 22, 0.0, {{0, 15}}, {0, 0, 0, 0, 0}, false, none, 75, 0, 12, "", ""},
      {3, K::TIMED, 0, 22, 45.0, {{4, 18}}, {0, 0, 0, 0, 0}, false, none, 140, 2, 16, "", ""},
      {5, K::BOSS, 1024, 21, 0.0, {}, {3, 0, 0, 0, 0}, false, none, 200, 5, 20, "rare", ""},
      {9, K::PUZZLE, 0, 24, 0.0, {{4, 18}}, {8, 5, 1, 0, 0}, true, none, 155, 0, 28, "", ""},
      {10, K::BOSS, 1585, 22, 0.0, {}, {4, 3, 0, 0, 0}, false, none, 250, 5, 30, "legendary", "luna"},
      {12, K::PUZZLE, 0, 24, 0.0, {{1, 20}, {3, 16}}, {10, 6, 3, 0, 1}, true, none, 185, 1, 34, "", ""},
      {13, K::PUZZLE, 0, 24, 0.0, {{4, 20}}, {8, 6, 3, 3, 0}, true, none, 195, 0, 36, "", ""},
      {29, K::TIMED, 0, 22, 60.0, {{4, 21}, {0, 21}, {2, 17}}, {5, 0, 0, 0, 0}, false, none, 400, 2, 68, "", ""},
      {56, K::TIMED, 0, 22, 65.0, {{1, 25}, {3, 25}, {5, 18}, {2, 18}}, {6, 0, 0, 0, 0}, false, none, 670, 2, 122,
       "", ""},
      {64, K::PUZZLE, 0, 21, 0.0, {{1, 28}, {3, 24}}, {7, 7, 5, 4, 2}, true, one, 705, 0, 138, "", ""},
      {72, K::PUZZLE, 0, 20, 0.0, {{1, 30}, {3, 26}}, {10, 7, 5, 0, 2}, true, two, 785, 1, 154, "", ""},
      {84, K::PUZZLE, 0, 20, 0.0, {{1, 32}, {3, 28}}, {10, 7, 5, 0, 3}, true, one, 905, 0, 178, "", ""},
      {100, K::BOSS, 21520, 31, 0.0, {}, {12, 9, 7, 6, 0}, false, two, 1150, 13, 210, "legendary", "necromancer"},
  };
  for (const WorkedRow& row : rows) {
    SCOPED_TRACE("stage " + std::to_string(row.stage));
    const StageRecord r = CampaignCatalog::get_stage(row.stage);
    EXPECT_EQ(r.stage, row.stage);
    EXPECT_EQ(r.kind, row.kind);
    EXPECT_EQ(r.boss_hp, row.boss_hp);
    EXPECT_EQ(r.moves_limit, row.moves);
    EXPECT_EQ(r.time_limit, row.time);
    EXPECT_EQ(r.gem_goals, row.goals);
    EXPECT_EQ(_obstacles(r), row.obstacles);
    EXPECT_EQ(r.clear_obstacles, row.clear_all);
    EXPECT_EQ(r.portal_pairs, row.portals);
    EXPECT_EQ(r.gold, row.gold);
    EXPECT_EQ(r.gems, row.gems);
    EXPECT_EQ(r.xp, row.xp);
    EXPECT_EQ(r.chest, row.chest);
    EXPECT_EQ(r.unlock_hero, row.hero);
  }
}

// The first score is 250 + 40n. The others are 1.55 and 2.2 times that with the fraction cut off:
// for stage 1, 290 gives 449.5, kept as 449, and 638. The formulas in the loop repeat this in
// whole numbers, so no rounding of the test's own can hide an error.
TEST(CampaignCatalog, star_scores_grow_by_the_fixed_factors) {
  EXPECT_EQ(CampaignCatalog::get_stage(1).star_scores, (std::array<std::int64_t, 3>{290, 449, 638}));
  EXPECT_EQ(CampaignCatalog::get_stage(100).star_scores, (std::array<std::int64_t, 3>{4250, 6587, 9350}));
  for (std::int64_t n = 1; n <= 300; ++n) {
    SCOPED_TRACE(n);
    const auto s = CampaignCatalog::get_stage(n).star_scores;
    ASSERT_EQ(s[0], 250 + 40 * n);
    ASSERT_EQ(s[1], 387 + 62 * n);
    ASSERT_EQ(s[2], 550 + 88 * n);
  }
}

// Every fifth stage is a boss. The timed stages repeat every fifteen: 3, 7, 11, 14, then 18, 22,
// 26, 29. With 20 bosses and 26 timed stages, 54 puzzles remain.
TEST(CampaignCatalog, first_hundred_stages_have_twenty_bosses_and_the_listed_timed_stages) {
  std::vector<std::int64_t> timed;
  int bosses = 0, puzzles = 0;
  for (std::int64_t n = 1; n <= CampaignCatalog::TOTAL_DEFINED_STAGES; ++n) {
    const StageRecord r = CampaignCatalog::get_stage(n);
    if (r.is_boss()) ++bosses;
    if (r.is_timed()) timed.push_back(n);
    if (r.kind == StageKind::PUZZLE) ++puzzles;
  }
  EXPECT_EQ(bosses, 20);
  EXPECT_EQ(puzzles, 54);
  EXPECT_EQ(timed, (std::vector<std::int64_t>{3,  7,  11, 14, 18, 22, 26, 29, 33, 37, 41, 44, 48,
                                              52, 56, 59, 63, 67, 71, 74, 78, 82, 86, 89, 93, 97}));
}

// The chapter index is (stage - 1) / 20, held between 0 and 4. The edges on both sides are listed,
// since 20 and 21 or 80 and 81 are where a slip by one would show.
TEST(CampaignCatalog, chapters_cover_twenty_stages_each_and_keep_the_rest_in_the_fifth) {
  // The smallest 64-bit value is included because taking 1 from it would overflow, so the lower
  // limit must be applied before the subtraction.
  const std::vector<std::pair<std::int64_t, int>> cases = {
      {std::numeric_limits<std::int64_t>::min(), 0}, {-7, 0}, {0, 0}, {1, 0}, {20, 0}, {21, 1}, {40, 1},
      {41, 2}, {60, 2}, {61, 3}, {80, 3}, {81, 4}, {100, 4}, {250, 4}, {INT64_TOP, 4}};
  for (const auto& [stage, index] : cases) {
    SCOPED_TRACE(stage);
    EXPECT_EQ(CampaignCatalog::chapter_for_stage(stage).index, index);
  }
  const std::vector<std::string> arenas = {"crystal_valley", "fire_lands", "frozen_kingdom", "shadow_forest",
                                           "dragon_mountain"};
  // A stage from inside every chapter carries that chapter's arena and boss tier.
  for (const std::int64_t n : {7, 33, 47, 66, 99}) {
    SCOPED_TRACE(n);
    const StageRecord r = CampaignCatalog::get_stage(n);
    // Stage 33 gives 32 / 20 = 1, the second chapter, with stages 21 to 40 and boss tier 2.
    const auto i = static_cast<std::size_t>((n - 1) / 20);
    EXPECT_EQ(r.chapter, CampaignCatalog::CHAPTERS[i]);
    EXPECT_EQ(r.arena_id, arenas[i]);
    EXPECT_EQ(r.boss_tier, static_cast<std::int64_t>(i) + 1);
    EXPECT_EQ(r.chapter.start, static_cast<int>(i) * 20 + 1);
    EXPECT_EQ(r.chapter.end, static_cast<int>(i) * 20 + 20);
  }
}

// Compares the whole record, so the stage field must read 1 as well and not the number that was
// asked for.
TEST(CampaignCatalog, stage_numbers_below_one_count_as_stage_one) {
  const StageRecord first = CampaignCatalog::get_stage(1);
  for (const std::int64_t n : {std::int64_t{0}, std::int64_t{-1}, std::numeric_limits<std::int64_t>::min()}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(CampaignCatalog::get_stage(n), first);
  }
}

// The title is looked up anew on each call and not kept from an earlier one. Without a text source
// it falls back to Russian, while an unknown language gets English.
TEST(CampaignCatalog, boss_titles_follow_the_language_of_each_call) {
  FakeText text("en");
  EXPECT_EQ(CampaignCatalog::get_stage(5, &text).enemy_name, "Crystal Guardian");
  text.set_lang("ru");
  EXPECT_EQ(CampaignCatalog::get_stage(5, &text).enemy_name, "Кристальный Страж");
  EXPECT_EQ(CampaignCatalog::get_stage(5, nullptr).enemy_name, "Кристальный Страж");
  // Any language but Russian gets the English titles.
  text.set_lang("de");
  EXPECT_EQ(CampaignCatalog::get_stage(50, &text).enemy_name, "Archlich Necromancer");
  EXPECT_EQ(CampaignCatalog::get_stage(50, &text).enemy_color, (CatalogColor{0.58, 0.28, 0.82}));
}

// There are ten bosses, one for each five stages, so stage 55 meets the boss of stage 5 again.
// Stage 145 is the 29th boss stage and so takes the ninth boss.
TEST(CampaignCatalog, bosses_cycle_every_fifty_stages) {
  FakeText english("en");
  for (const std::int64_t n : {5, 55, 105, 155}) {
    SCOPED_TRACE(n);
    const StageRecord r = CampaignCatalog::get_stage(n, &english);
    EXPECT_EQ(r.enemy_name, "Crystal Guardian");
    EXPECT_EQ(r.enemy_color, (CatalogColor{0.42, 0.78, 1.0}));
  }
  EXPECT_EQ(CampaignCatalog::get_stage(145, &english).enemy_name, "Ancient Dragon");
  // Other kinds have no boss: empty title and the default enemy colour.
  const StageRecord puzzle = CampaignCatalog::get_stage(9, &english);
  EXPECT_EQ(puzzle.enemy_name, "");
  // Stages without a boss still carry a usable colour, so a reader of the record need not test the
  // kind first.
  EXPECT_EQ(puzzle.enemy_color, (CatalogColor{0.85, 0.35, 0.4}));
  EXPECT_EQ(puzzle.boss_hp, 0);
  EXPECT_EQ(puzzle.chest, "");
}

// Past 100 the kinds keep cycling and the last chapter's rules stay in force, while most board
// counts and the move limits stop at fixed values.
TEST(CampaignCatalog, stages_past_a_hundred_keep_their_cycles_and_caps) {
  // Stage 101 is timed, with the last chapter's timed rules.
  const StageRecord s101 = CampaignCatalog::get_stage(101);
  EXPECT_EQ(s101.kind, StageKind::TIMED);
  EXPECT_EQ(s101.time_limit, 65.0);
  EXPECT_EQ(s101.gem_goals, (std::vector<GemGoal>{{4, 30}, {0, 30}, {2, 18}, {5, 18}}));
  EXPECT_TRUE(s101.portal_pairs.empty());
  // Puzzle moves reach their floor at 144; odd puzzle slime grows without bound.
  EXPECT_EQ(CampaignCatalog::get_stage(143).moves_limit, 17);
  EXPECT_EQ(CampaignCatalog::get_stage(144).moves_limit, 16);
  EXPECT_EQ(CampaignCatalog::get_stage(201).slime_count, 19);
  // A late boss: moves at 31, every capped count at its cap, no hero.
  const StageRecord s250 = CampaignCatalog::get_stage(250);
  EXPECT_EQ(s250.kind, StageKind::BOSS);
  EXPECT_EQ(s250.moves_limit, 31);
  EXPECT_EQ(_obstacles(s250), (Obstacles{12, 9, 7, 6, 0}));
  EXPECT_EQ(s250.boss_tier, 5);
  // Boss power counts the boss stages so far: 250 / 5 = 50.
  EXPECT_EQ(s250.boss_power, 50);
  EXPECT_EQ(s250.arena_id, "dragon_mountain");
  EXPECT_EQ(s250.chest, "legendary");
  // The cycle repeats the bosses and not their hero unlocks, which stage 10 and stage 100 still
  // have.
  EXPECT_EQ(s250.unlock_hero, "");
  // A late puzzle: capped ice, crates and stones.
  const StageRecord s304 = CampaignCatalog::get_stage(304);
  EXPECT_EQ(s304.kind, StageKind::PUZZLE);
  EXPECT_EQ(_obstacles(s304), (Obstacles{10, 7, 5, 0, 2}));
}

// Restates the portal rule as a plain chain of cases and checks it over 400 stages. Timed stages
// come first, because they have no portals even inside the ranges below: 63 and 67 lie between 61
// and 70 and still have none.
TEST(CampaignCatalog, portals_only_where_the_road_allows_them) {
  for (std::int64_t n = 1; n <= 400; ++n) {
    SCOPED_TRACE(n);
    const StageRecord r = CampaignCatalog::get_stage(n);
    std::size_t expected = 0;
    if (r.is_timed()) {
      expected = 0;
    } else if (n == 8) {
      expected = 1;
    } else if (n >= 61 && n <= 80) {
      // Stages 61 to 70 have one pair and 71 to 80 have two, odd stages included.
      expected = n <= 70 ? 1 : 2;
    } else if (n >= 81 && n % 2 == 0) {
      // From 81 on odd stages have none. Even ones have one pair, as on stage 84, except for the
      // three listed with two.
      expected = n == 90 || n == 96 || n == 100 ? 2 : 1;
    }
    // ASSERT leaves the test on a wrong count, so front() below is not called on an empty list.
    ASSERT_EQ(r.portal_pairs.size(), expected);
    if (expected > 0) {
      ASSERT_EQ(r.portal_pairs.front(), (PortalPair{1, 6}));
    }
  }
}

// A goal's position picks its colour from the set for even or odd stages. A stage with two goals
// uses the first two entries in order, so 12 asks for colours 1 and 3. Bosses have no goals and
// pass the inner loop untouched.
TEST(CampaignCatalog, goals_use_only_the_two_colour_sets) {
  // Starts at 3 because stage 1 has a goal of its own: colour 0, where the odd set would begin
  // with 4.
  for (std::int64_t n = 3; n <= 200; ++n) {
    if (n == 1 || n == 2) continue;
    SCOPED_TRACE(n);
    const std::vector<int> set = n % 2 == 0 ? std::vector<int>{1, 3, 5, 2} : std::vector<int>{4, 0, 2, 5};
    const StageRecord r = CampaignCatalog::get_stage(n);
    for (std::size_t k = 0; k < r.gem_goals.size(); ++k) ASSERT_EQ(r.gem_goals[k].color, set[k]);
  }
  EXPECT_EQ(CampaignCatalog::get_stage(2).gem_goals, (std::vector<GemGoal>{{1, 12}}));
  // Stage 4 asks for the gems and the treasure, not for clearing the ice.
  const StageRecord s4 = CampaignCatalog::get_stage(4);
  // Obstacles on the board do not by themselves make clearing them a goal.
  EXPECT_FALSE(s4.clear_obstacles);
  EXPECT_EQ(_obstacles(s4), (Obstacles{3, 0, 0, 0, 1}));
}

// Boss hit points and star scores of big stages are worked out exactly: in doubles, stage 1000000010's
// boss would come out 49 hit points short and two-star scores near 10^15 stages one point high.
TEST(CampaignCatalog, big_stages_round_exactly) {
  // The hit points follow 1.15n² + 95n + 520, rounded to the nearest whole number: stage 5 gives
  // 28.75 + 475 + 520 = 1023.75, so 1024. Here the results are near 10^18, where a double no
  // longer holds every whole number.
  EXPECT_EQ(CampaignCatalog::get_stage(1000000005).boss_hp, 1150000106500001024);
  EXPECT_EQ(CampaignCatalog::get_stage(1000000010).boss_hp, 1150000118000001585);
  const std::int64_t n = 1000000000000002;
  EXPECT_EQ(CampaignCatalog::get_stage(n).star_scores,
            (std::array<std::int64_t, 3>{250 + 40 * n, 387 + 62 * n, 550 + 88 * n}));
}

// Values too large for 64 bits must stop at the top of the range. Wrapped ones would turn
// negative, which the checks for positive gold and xp and for rising star scores would catch.
TEST(CampaignCatalog, absurd_stage_numbers_saturate_instead_of_wrapping) {
  // The largest multiple of 5 in range, and so the last possible boss stage; INT64_TOP itself
  // leaves a remainder of 2 and is no boss.
  const std::int64_t last_boss = INT64_TOP - INT64_TOP % 5;
  for (const std::int64_t n : {INT64_TOP, last_boss, std::int64_t{3000000000}}) {
    SCOPED_TRACE(n);
    const StageRecord r = CampaignCatalog::get_stage(n);
    EXPECT_EQ(r.stage, n);
    EXPECT_GT(r.gold, 0);
    EXPECT_GT(r.xp, 0);
    EXPECT_LE(r.star_scores[0], r.star_scores[1]);
    EXPECT_LE(r.star_scores[1], r.star_scores[2]);
    EXPECT_GE(r.moves_limit, 16);
    EXPECT_LE(r.moves_limit, 31);
    EXPECT_EQ(r.boss_tier, 5);
    EXPECT_LE(r.ice_count, 12);
    EXPECT_LE(r.crate_count, 9);
    EXPECT_LE(r.stone_count, 7);
    // Colours must stay within 0 to 5 even here, since a remainder taken from a wrapped number
    // could be negative. The loop is empty for the two boss stages.
    for (const GemGoal& goal : r.gem_goals) {
      EXPECT_GE(goal.color, 0);
      EXPECT_LT(goal.color, 6);
      EXPECT_GT(goal.count, 0);
    }
  }
  const StageRecord top = CampaignCatalog::get_stage(INT64_TOP);
  EXPECT_EQ(top.gold, INT64_TOP);
  EXPECT_EQ(top.xp, INT64_TOP);
  EXPECT_EQ(top.star_scores[2], INT64_TOP);
  const StageRecord boss = CampaignCatalog::get_stage(last_boss);
  EXPECT_TRUE(boss.is_boss());
  EXPECT_EQ(boss.boss_hp, INT64_TOP);
  // Dividing the stage by 5 cannot overflow, so this stays exact while the hit points are at their
  // limit.
  EXPECT_EQ(boss.boss_power, last_boss / 5);
  EXPECT_FALSE(boss.enemy_name.empty());
  // 3000000000 is a boss whose exact hit points just pass the 64-bit range.
  EXPECT_EQ(CampaignCatalog::get_stage(3000000000).boss_hp, INT64_TOP);
}

// Fixes the exact set of keys, so adding, renaming or dropping a field in to_json fails here until
// the list is changed too.
TEST(CampaignCatalog, json_carries_the_record_keys_with_ordered_goals) {
  const nlohmann::json json = CampaignCatalog::get_stage(29).to_json();
  std::vector<std::string> keys;
  for (const auto& item : json.items()) keys.push_back(item.key());
  // Sorted so that the comparison does not depend on the order in which the object yields its
  // keys.
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(keys, (std::vector<std::string>{
                      "arena_id",     "boss_hp",    "boss_power",   "boss_tier",   "chapter",      "chest",
                      "clear_obstacles", "crate_count", "enemy_color", "enemy_name", "gem_goals",  "gems",
                      "gold",         "ice_count",  "is_boss",      "is_timed",    "kind",         "moves_limit",
                      "portal_pairs", "slime_count", "stage",       "star_scores", "stone_count",  "time_limit",
                      "treasure_count", "unlock_hero", "xp"}));
  EXPECT_EQ(json["kind"], "timed");
  EXPECT_EQ(json["is_timed"], true);
  EXPECT_EQ(json["is_boss"], false);
  // Each goal is written as a pair of colour and count inside an array, because an object keyed by
  // colour would lose the order of the goals.
  EXPECT_EQ(json["gem_goals"], nlohmann::json::parse("[[4, 21], [0, 21], [2, 17]]"));
  // Stage 29 has chapter index 1, and the number in the key counts from 1.
  EXPECT_EQ(json["chapter"]["name_key"], "chap_2");
  EXPECT_EQ(json["chapter"].size(), 7u);
  EXPECT_EQ(CampaignCatalog::get_stage(72).to_json()["portal_pairs"], nlohmann::json::parse("[[1, 6], [2, 5]]"));
}

}  // namespace
}  // namespace vx
