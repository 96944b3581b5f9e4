/*
 * Checks the two fake clocks that stand in for real time in tests. ManualClock moves only when
 * told to and fires timers on the way, each at its own deadline; InstantClock runs a timer at once
 * and leaves its time alone. The callbacks write to local variables captured by reference, so
 * those must outlive the calls that run the timers. Much of the file is about timers that are
 * created or cancelled from inside other timers.
 */
#include "engine/core/clock.h"

#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eng {
namespace {

TEST(ManualClock, fires_due_timers_in_deadline_order_and_equal_deadlines_in_creation_order) {
  ManualClock clock;
  std::vector<std::string> fired;
  clock.call_after(0.5, [&] { fired.push_back("b1"); });
  clock.call_after(0.2, [&] { fired.push_back("a"); });
  clock.call_after(0.5, [&] { fired.push_back("b2"); });
  clock.call_after(0.5, [&] { fired.push_back("b3"); });
  clock.call_after(0.9, [&] { fired.push_back("late"); });
  clock.advance(0.6);
  EXPECT_EQ(fired, (std::vector<std::string>{"a", "b1", "b2", "b3"}));
  // The clock ends at the full step of 0.6, not at 0.5 where the last timer fired.
  EXPECT_DOUBLE_EQ(clock.now(), 0.6);
  EXPECT_EQ(clock.pending_count(), 1u);
}

TEST(ManualClock, runs_each_timer_at_its_own_deadline) {
  ManualClock clock;
  std::vector<double> seen;
  clock.call_after(0.25, [&] { seen.push_back(clock.now()); });
  clock.call_after(0.75, [&] { seen.push_back(clock.now()); });
  clock.advance(1.0);
  EXPECT_EQ(seen, (std::vector<double>{0.25, 0.75}));
}

TEST(ManualClock, fires_timers_scheduled_by_a_timer_within_the_same_advance) {
  ManualClock clock;
  std::vector<std::string> fired;
  clock.call_after(0.1, [&] {
    fired.push_back("first");
    // The delay counts from the deadline of the running timer, not from the end of the advance:
    // 0.1 + 0.1 = 0.2. That lies within the step of 0.3, so it fires in the same call, after
    // "between" at 0.15. The timer of 5.0 stays pending.
    clock.call_after(0.1, [&] { fired.push_back("second@" + std::to_string(clock.now()).substr(0, 3)); });
    clock.call_after(5.0, [&] { fired.push_back("too late"); });
  });
  clock.call_after(0.15, [&] { fired.push_back("between"); });
  clock.advance(0.3);
  EXPECT_EQ(fired, (std::vector<std::string>{"first", "between", "second@0.2"}));
  EXPECT_EQ(clock.pending_count(), 1u);
}

TEST(ManualClock, cancelled_timers_never_fire_even_when_cancelled_by_an_earlier_timer) {
  ManualClock clock;
  int fired = 0;
  TimerId later = NO_TIMER;
  // The id is captured by reference because the timer to cancel is created only on the next line.
  clock.call_after(0.1, [&] { EXPECT_TRUE(clock.cancel(later)); });
  later = clock.call_after(0.2, [&] { ++fired; });
  const TimerId other = clock.call_after(0.3, [&] { ++fired; });
  EXPECT_TRUE(clock.cancel(other));
  EXPECT_FALSE(clock.cancel(other));
  clock.advance(1.0);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(clock.pending_count(), 0u);
}

TEST(ManualClock, frame_steps_summed_in_floating_point_reach_the_deadline_on_time) {
  ManualClock clock;
  bool fired = false;
  clock.call_after(0.5, [&] { fired = true; });
  // Thirty additions of 1/60 may land a hair beside 0.5. An exact comparison could then hold the
  // timer back for a whole frame.
  for (int i = 0; i < 30; ++i) clock.advance(1.0 / 60.0);
  EXPECT_TRUE(fired);
}

TEST(ManualClock, run_until_idle_stops_at_the_cap_for_endless_timers) {
  ManualClock clock;
  // The function captures itself by reference to schedule itself again, so it has to stay alive as
  // long as the clock may call it.
  std::function<void()> again = [&] { clock.call_after(1.0, again); };
  clock.call_after(1.0, again);
  LogCapture logs;
  EXPECT_FALSE(clock.run_until_idle(100));
  EXPECT_TRUE(logs.contains("[ManualClock] run_until_idle() stopped after 100 timers"));
  EXPECT_DOUBLE_EQ(clock.now(), 100.0);

  ManualClock finite;
  int n = 0;
  std::function<void()> step = [&] {
    // The tenth run schedules nothing more, so the clock goes idle at 10 * 0.5 = 5.0 seconds.
    if (++n < 10) finite.call_after(0.5, step);
  };
  finite.call_after(0.5, step);
  EXPECT_TRUE(finite.run_until_idle());
  EXPECT_EQ(n, 10);
  EXPECT_DOUBLE_EQ(finite.now(), 5.0);
}

TEST(InstantClock, runs_a_timer_at_once_without_moving_time) {
  InstantClock clock(3.0);
  int fired = 0;
  clock.call_after(10.0, [&] { ++fired; });
  EXPECT_EQ(fired, 1);
  EXPECT_DOUBLE_EQ(clock.now(), 3.0);
  EXPECT_EQ(clock.pending_count(), 0u);
}

TEST(InstantClock, queues_timers_scheduled_from_a_timer_in_scheduling_order) {
  InstantClock clock;
  std::vector<std::string> order;
  TimerId cancelled = NO_TIMER;
  // Timers made while a callback runs wait until it returns, hence "outer done" comes before "a".
  // Their delays do not sort them: "a" with 2 runs before "b" with 1. The wait also leaves time to
  // cancel one.
  clock.call_after(0, [&] {
    order.push_back("outer");
    clock.call_after(2, [&] { order.push_back("a"); });
    cancelled = clock.call_after(1, [&] { order.push_back("cancelled"); });
    clock.call_after(1, [&] { order.push_back("b"); });
    EXPECT_TRUE(clock.cancel(cancelled));
    order.push_back("outer done");
  });
  EXPECT_EQ(order, (std::vector<std::string>{"outer", "outer done", "a", "b"}));
}

TEST(InstantClock, a_chain_of_a_million_timers_runs_at_constant_stack_depth) {
  InstantClock clock;
  int remaining = 1'000'000;
  const char* lowest = nullptr;
  const char* highest = nullptr;
  std::function<void()> link = [&] {
    // The address of a local shows how deep the stack is. If each link ran inside the one before,
    // the addresses would spread over a million calls; a queue keeps them within 4096 bytes.
    char marker = 0;
    const char* here = &marker;
    if (!lowest || here < lowest) lowest = here;
    if (!highest || here > highest) highest = here;
    if (--remaining > 0) clock.call_after(1.0, link);
  };
  clock.call_after(1.0, link);
  EXPECT_EQ(remaining, 0);
  EXPECT_LT(highest - lowest, 4096);
}

}  // namespace
}  // namespace eng
