/*
 * Checks the two pure text helpers of the quests screen, the percentage and the reward line.
 */
#include "game/menus/quests_modal.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

TEST(QuestsModal, a_quest_short_of_its_target_never_reads_a_hundred_percent) {
  const struct {
    std::int64_t current, target;
    // Rounds down and stays within 0 to 99: 199 of 200 is 99.5 and reads 99. A target of 0 must
    // not divide by zero.
    int percent;
  } cases[] = {{59, 60, 98}, {0, 60, 0}, {30, 60, 50}, {199, 200, 99}, {60, 60, 99}, {5, 0, 99}, {-4, 10, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.current << " / " << c.target);
    EXPECT_EQ(QuestsModal::percent(c.current, c.target), c.percent);
  }
}

TEST(QuestsModal, the_reward_line_adds_gems_and_a_booster_only_when_given) {
  QuestStatus q;
  q.gold = 120;
  EXPECT_EQ(QuestsModal::reward_line(q), "💰 120");
  q.gems = 5;
  EXPECT_EQ(QuestsModal::reward_line(q), "💰 120   💎 5");
  q.booster = "bomb";
  EXPECT_EQ(QuestsModal::reward_line(q), "💰 120   💎 5   + 💣");
  q.gems = 0;
  // A booster id without an icon of its own falls back to the gift.
  q.booster = "laser";
  EXPECT_EQ(QuestsModal::reward_line(q), "💰 120   + 🎁");
}

}  // namespace
}  // namespace vx
