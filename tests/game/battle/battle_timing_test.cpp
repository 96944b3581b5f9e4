// The battle on a manual clock, as the game runs it: the foe waits its 0.75 s before it moves, the
// online turn clock stands still while a chain resolves, and a battle destroyed in the middle of a
// chain or a wait goes quietly.
#include "game/battle/battle.h"

#include "tests/game/battle/battle_fixture.h"

#include <gtest/gtest.h>

namespace vxtest {
namespace {

using State = vx::Battle::State;

class BattleTiming : public BattleFixture {
 protected:
  // Steps the clock and the battle's frames together until `done` or `seconds` have passed.
  template <class Done>
  double run(vx::Battle& b, double seconds, Done done) {
    double t = 0.0;
    constexpr double FRAME = 1.0 / 60.0;
    while (t < seconds && !done()) {
      manual.advance(FRAME);
      b.update(FRAME);
      t += FRAME;
    }
    return t;
  }
  eng::ManualClock manual;
};

TEST_F(BattleTiming, TheFoeWaitsBeforeItMoves) {
  progress->start_arena_battle();
  vx::Battle& b = start(manual);
  ASSERT_EQ(b.state, State::PLAYER_TURN);
  swipe_any(b);
  EXPECT_EQ(b.state, State::RESOLVE);
  run(b, 10.0, [&] { return b.state == State::AI_TURN; });
  ASSERT_EQ(b.state, State::AI_TURN);
  const int hp = b.player_hp;
  // The foe's own chain has not started within its 0.75 s wait.
  run(b, 0.7, [] { return false; });
  EXPECT_EQ(b.player_hp, hp);
  EXPECT_FALSE(b._board->is_busy());
  run(b, 10.0, [&] { return b.state == State::PLAYER_TURN; });
  EXPECT_EQ(b.state, State::PLAYER_TURN);
  EXPECT_LT(b.player_hp, hp);
}

TEST_F(BattleTiming, TheOnlineTurnClockStandsStillWhileAChainResolves) {
  progress->start_online_pvp_match({{"board_seed", 99}, {"your_turn_first", true}, {"opponent", {{"hero_id", "ray"}}}});
  vx::Battle& b = start(manual);
  run(b, 3.0, [] { return false; });
  EXPECT_NEAR(b.online_turn_time_left, 22.0, 0.02);
  swipe_any(b);
  manual.advance(0.05);
  b.update(0.05);
  ASSERT_EQ(b.state, State::RESOLVE);
  EXPECT_NEAR(b.online_turn_time_left, 22.0, 0.02);
  EXPECT_EQ(b.online_timer_phase(), 3);
  run(b, 10.0, [&] { return b.state == State::AI_TURN; });
  ASSERT_EQ(b.state, State::AI_TURN);
  b.update(0.0);
  EXPECT_NEAR(b.online_turn_time_left, 25.0, 0.02);  // the opponent's turn starts a new clock
}

TEST_F(BattleTiming, ABattleDestroyedMidChainGoesQuietly) {
  progress->start_arena_battle();
  vx::Battle& b = start(manual);
  swipe_any(b);
  manual.advance(0.05);
  ASSERT_TRUE(b._board->is_busy());
  battle.reset();
  manual.advance(5.0);  // the chain's timers were cancelled with it
  EXPECT_EQ(manual.pending_count(), 0u);
}

}  // namespace
}  // namespace vxtest
