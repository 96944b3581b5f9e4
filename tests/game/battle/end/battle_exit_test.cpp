/*
 * Checks the decisions for leaving a battle, each as a table of inputs and expected answers. Three
 * flags become a battle kind, and the kind together with whether the battle is over gives a quit
 * plan: an effect on the result and the scene to go to. The back key is decided separately, from
 * which overlays are open and the number of the battle's state.
 */
#include "game/battle/end/battle_exit.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

TEST(BattleExit, quitting_mid_battle_forfeits_a_duel_abandons_a_tournament_and_keeps_everything_else) {
  const struct {
    const char* name;
    BattleKind kind;
    QuitPlan running;
    QuitPlan over;
  } cases[] = {
      {"online duel", BattleKind::ONLINE, {QuitEffect::FORFEIT_DUEL, "friends"}, {QuitEffect::NONE, "menu"}},
      {"tournament", BattleKind::TOURNAMENT, {QuitEffect::ABANDON_TOURNAMENT, "arena"}, {QuitEffect::NONE, "menu"}},
      {"campaign", BattleKind::CAMPAIGN, {QuitEffect::NONE, "campaign"}, {QuitEffect::NONE, "campaign"}},
      {"arena", BattleKind::ARENA, {QuitEffect::NONE, "menu"}, {QuitEffect::NONE, "menu"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(quit_plan(c.kind, false), c.running);
    // Once the battle is over its result stands: the quit only leaves, as the back key does then.
    EXPECT_EQ(quit_plan(c.kind, true), c.over);
    // Ties the two ways out together, so that quitting a finished battle and leaving it cannot
    // lead to different scenes.
    EXPECT_EQ(quit_plan(c.kind, true).scene, leave_scene(c.kind));
  }
}

// The flags stand for campaign, tournament and online, in that order. With none set the battle is
// an arena one.
TEST(BattleExit, the_battle_kind_puts_online_first) {
  EXPECT_EQ(battle_kind(false, false, false), BattleKind::ARENA);
  EXPECT_EQ(battle_kind(true, false, false), BattleKind::CAMPAIGN);
  EXPECT_EQ(battle_kind(false, true, false), BattleKind::TOURNAMENT);
  EXPECT_EQ(battle_kind(false, false, true), BattleKind::ONLINE);
}

// The three flags of a state are the story, the quit confirmation and the emote bar, checked in
// that order before the state number. With all three open, one press therefore closes only the
// story. The emote bar closes even in state 6, where a press with nothing open leaves the battle.
TEST(BattleExit, the_back_key_takes_the_first_step_that_matches) {
  const struct {
    const char* name;
    BackState state;
    BackStep step;
  } cases[] = {
      {"a story over the card", {true, false, false, 6}, BackStep::DISMISS_STORY},
      {"a story wins over the quit confirmation", {true, true, true, 1}, BackStep::DISMISS_STORY},
      {"the quit confirmation", {false, true, true, 1}, BackStep::CLOSE_QUIT},
      {"the emote bar", {false, false, true, 1}, BackStep::CLOSE_EMOTES},
      {"the emote bar at game over", {false, false, true, 6}, BackStep::CLOSE_EMOTES},
      {"game over", {false, false, false, 6}, BackStep::LEAVE},
      {"the intro", {false, false, false, 0}, BackStep::NOTHING},
      {"the player's turn", {false, false, false, 1}, BackStep::OPEN_QUIT},
      {"a chain resolving", {false, false, false, 2}, BackStep::OPEN_QUIT},
      {"the foe's turn", {false, false, false, 3}, BackStep::OPEN_QUIT},
      {"the ability", {false, false, false, 5}, BackStep::OPEN_QUIT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(back_step(c.state), c.step);
  }
}

}  // namespace
}  // namespace vx
