// The campaign's numbers: the boss's cycle, interval, shield sizes, hazards, drain and enrage by stage
// and chapter; its figure; the end bonuses and stars.
#include "game/battle/campaign_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace vx {
namespace {

// The stages sit on both sides of every step. Slime joins the cycle between 5 and 6 and crates
// between 15 and 16, and the interval falls from 3 to 2 between 99 and 100. The cycle is compared
// as a whole, so the order of the actions counts too.
TEST(CampaignRules, BossCycleAndIntervalByStage) {
  using A = BossAction;
  struct Case {
    std::int64_t stage;
    std::vector<A> cycle;
    int interval;
  };
  const Case cases[] = {
      {5, {A::FROST, A::SHIELD, A::DRAIN}, 3},
      {6, {A::FROST, A::SLIME, A::SHIELD, A::DRAIN}, 3},
      {15, {A::FROST, A::SLIME, A::SHIELD, A::DRAIN}, 3},
      {16, {A::FROST, A::SLIME, A::SHIELD, A::CRATE, A::DRAIN}, 3},
      {99, {A::FROST, A::SLIME, A::SHIELD, A::CRATE, A::DRAIN}, 3},
      {100, {A::FROST, A::SLIME, A::SHIELD, A::CRATE, A::DRAIN}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    EXPECT_EQ(CampaignRules::boss_cycle(c.stage), c.cycle);
    EXPECT_EQ(CampaignRules::attack_interval(c.stage), c.interval);
  }
}

// The expected shields fit 160 + 22 per stage + 120 per chapter, and enrage adds 100 + 40 per
// chapter. Stage 41 in chapter 2 gives 160 + 902 + 240 = 1302, and 1482 enraged. The drain fits 20
// + 8 per chapter, plus 10 enraged.
TEST(CampaignRules, BossActionSizesByChapterAndEnrage) {
  struct Case {
    std::int64_t stage;
    bool enraged;
    std::int64_t shield;
    int frost, slime, crate, drain;
  };
  const Case cases[] = {
      {5, false, 270, 2, 2, 1, 20},
      {30, false, 940, 2, 2, 1, 28},   // chapter 1: 160 + 660 + 120
      {30, true, 1080, 3, 3, 2, 38},
      {41, false, 1302, 3, 2, 2, 36},  // chapter 2: frost 3 (4 enraged)
      {41, true, 1482, 4, 3, 3, 46},
      {65, true, 2170, 4, 4, 3, 54},   // chapter 3
      {100, true, 3100, 4, 4, 3, 62},  // chapter 4
      {500, true, 11900, 4, 4, 3, 62}, // past 100 stays in chapter 4; the counts keep their caps
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stage) + (c.enraged ? " enraged" : ""));
    // The counts take a chapter and the shield a stage, so going through chapter_of also pins
    // which chapter each stage falls in.
    const int chapter = CampaignRules::chapter_of(c.stage);
    EXPECT_EQ(CampaignRules::shield_points(c.stage, c.enraged), c.shield);
    EXPECT_EQ(CampaignRules::frost_count(chapter, c.enraged), c.frost);
    EXPECT_EQ(CampaignRules::slime_count(chapter, c.enraged), c.slime);
    EXPECT_EQ(CampaignRules::crate_count(chapter, c.enraged), c.crate);
    EXPECT_EQ(CampaignRules::drain_energy(chapter, c.enraged), c.drain);
  }
}

// Fractions are cut off: half of 2001 is 1000.5 and gives 1000, and 18 % is 360.18 and gives 360.
// For 200 hp, 12 % would be 24, so the floor of 40 applies.
TEST(CampaignRules, EnrageThresholdAndHealByChapter) {
  struct Case {
    std::int64_t stage, max_hp, threshold, heal;
  };
  const Case cases[] = {
      {5, 800, 320, 96},     // 40 %, 12 %
      {41, 1000, 450, 150},  // chapter 2: 45 %, 15 %
      {85, 2001, 1000, 360}, // chapter 4: 50 % and 18 %, whole parts
      {10, 200, 80, 40},     // the heal is at least 40
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    const int chapter = CampaignRules::chapter_of(c.stage);
    EXPECT_EQ(CampaignRules::enrage_threshold(c.max_hp, chapter), c.threshold);
    EXPECT_EQ(CampaignRules::enrage_heal(c.max_hp, chapter), c.heal);
  }
}

TEST(CampaignRules, BossFigureEndBonusAndStars) {
  EXPECT_EQ(CampaignRules::boss_figure_id(5), "dragon");
  EXPECT_EQ(CampaignRules::boss_figure_id(10), "luna");
  EXPECT_EQ(CampaignRules::boss_figure_id(55), "dragon");
  EXPECT_EQ(CampaignRules::boss_figure_id(1), "dragon");
  // A timed stage won with 12.7 s left: 240 points and 12 gold; a move stage 35 and 2 per move.
  EXPECT_EQ(CampaignRules::end_bonus(true, 12.7, 9), (CampaignEndBonus{240, 12}));
  // Without a timer the moves left count: 4 × 35 = 140 points and 4 × 2 = 8 gold. In the timed
  // call above, the 9 moves add nothing and only the 12 whole seconds pay.
  EXPECT_EQ(CampaignRules::end_bonus(false, 0.0, 4), (CampaignEndBonus{140, 8}));
  EXPECT_EQ(CampaignRules::end_bonus(false, 0.0, 0), (CampaignEndBonus{0, 0}));
  // A win is worth at least one star, so 299 and 300 score alike. The second and third limits
  // count as reached when met exactly: 500 gives two stars and 750 gives three.
  const std::array<std::int64_t, 3> scores{300, 500, 750};
  struct Case {
    std::int64_t score;
    int stars;
  };
  const Case cases[] = {{0, 1}, {299, 1}, {300, 1}, {499, 1}, {500, 2}, {749, 2}, {750, 3}, {5000, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    EXPECT_EQ(CampaignRules::stars_for(c.score, scores), c.stars);
  }
}

}  // namespace
}  // namespace vx
