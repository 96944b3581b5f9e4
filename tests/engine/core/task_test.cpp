/*
 * Drives coroutine tasks by hand through waits on a clock, signals and other tasks, and checks
 * when each one resumes, finishes or is cancelled. A task runs inside the call that creates it
 * until its first suspension; after that, clock.advance() or a signal's emit carries it on.
 * Destroying the Task object ends the coroutine and takes its pending timer or connection with it.
 * The coroutines hold the clock and the log by reference, so each test declares these before the
 * task and they outlive it.
 */
#include "engine/core/task.h"

#include "engine/core/node.h"
#include "engine/core/scene_tree.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace eng {
namespace {

// The text is taken by value because it is used after the suspension, when a temporary passed by
// the caller is gone.
Task<> wait_then(Clock& clock, double seconds, std::vector<std::string>& log, std::string what) {
  co_await wait(clock, seconds);
  log.push_back(what);
}

Task<int> add_later(Clock& clock, int a, int b) {
  co_await wait(clock, 0.5);
  co_return a + b;
}

// With 1 + 2 the first wait gives x = 3 at 0.5 s; the second starts only then and gives y = 3 + 10
// = 13 at 1.0 s, so the result is 16.
Task<int> sum_of_two(Clock& clock, std::vector<std::string>& log) {
  const int x = co_await add_later(clock, 1, 2);
  log.push_back("x=" + std::to_string(x));
  const int y = co_await add_later(clock, x, 10);
  log.push_back("y=" + std::to_string(y));
  co_return x + y;
}

TEST(Task, runs_eagerly_up_to_its_first_wait) {
  ManualClock clock;
  std::vector<std::string> log;
  Task<> t = wait_then(clock, 1.0, log, "done");
  EXPECT_FALSE(t.is_done());
  clock.advance(0.99);
  EXPECT_TRUE(log.empty());
  clock.advance(0.01);
  EXPECT_EQ(log, std::vector<std::string>{"done"});
  EXPECT_TRUE(t.is_done());
}

TEST(Task, nested_tasks_return_their_results_to_the_awaiting_task) {
  ManualClock clock;
  std::vector<std::string> log;
  Task<int> t = sum_of_two(clock, log);
  clock.advance(0.5);
  EXPECT_EQ(log, std::vector<std::string>{"x=3"});
  EXPECT_FALSE(t.is_done());
  clock.advance(0.5);
  EXPECT_EQ(log, (std::vector<std::string>{"x=3", "y=13"}));
  ASSERT_TRUE(t.is_done());
  EXPECT_EQ(t.take_result(), 16);
}

TEST(Task, destroying_a_task_cancels_its_timer_and_its_nested_frames) {
  ManualClock clock;
  std::vector<std::string> log;
  {
    Task<int> t = sum_of_two(clock, log);
    // One timer, not two: the second add_later is not called until the first has returned.
    EXPECT_EQ(clock.pending_count(), 1u);
  }
  EXPECT_EQ(clock.pending_count(), 0u);
  clock.advance(5.0);
  EXPECT_TRUE(log.empty());
}

Task<> wait_for_values(Signal<int, std::string>& s, Signal<int>& single, Signal<>& bare,
                       std::vector<std::string>& log) {
  // Each signal is connected only when its co_await is reached, so an emit before that is lost to
  // this task.
  auto [n, text] = co_await s;
  log.push_back(std::to_string(n) + text);
  const int v = co_await single;
  log.push_back(std::to_string(v));
  co_await bare;
  log.push_back("bare");
}

TEST(Task, awaits_signals_with_their_arguments_and_only_the_next_emit) {
  Signal<int, std::string> s;
  Signal<int> single;
  Signal<> bare;
  std::vector<std::string> log;
  Task<> t = wait_for_values(s, single, bare, log);
  single.emit(99);  // not awaited yet
  s.emit(4, "x");
  EXPECT_EQ(s.connection_count(), 0u);  // the one-shot connection is gone
  single.emit(5);
  bare.emit();
  // The task has finished on the emit before, so "bare" is logged once.
  bare.emit();
  EXPECT_EQ(log, (std::vector<std::string>{"4x", "5", "bare"}));
  EXPECT_TRUE(t.is_done());
}

TEST(Task, a_destroyed_task_awaiting_a_signal_is_not_resumed) {
  Signal<int> s;
  Signal<int, std::string> unused;
  Signal<> bare;
  std::vector<std::string> log;
  {
    // Here unused takes the first place and is the signal being awaited; s and bare are never
    // reached.
    Task<> t = wait_for_values(unused, s, bare, log);
    EXPECT_EQ(unused.connection_count(), 1u);
  }
  EXPECT_EQ(unused.connection_count(), 0u);
  unused.emit(1, "x");
  EXPECT_TRUE(log.empty());
}

// Never returns, so only destroying the task ends it.
Task<> count_forever(Clock& clock, int& n) {
  for (;;) {
    co_await wait(clock, 1.0);
    ++n;
  }
}

TEST(TaskSet, releases_finished_tasks_and_destroys_the_rest_when_cleared) {
  ManualClock clock;
  std::vector<std::string> log;
  int n = 0;
  TaskSet set;
  set.start(wait_then(clock, 1.0, log, "a"));
  set.start(count_forever(clock, n));
  EXPECT_EQ(set.size(), 2u);
  // Both timers fire at 1.0 s: the first task finishes and leaves the set, while the counter goes
  // to 1 and waits again.
  clock.advance(1.0);
  EXPECT_EQ(set.size(), 1u);
  clock.advance(1.0);
  EXPECT_EQ(n, 2);
  set.clear();
  clock.advance(10.0);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(clock.pending_count(), 0u);
}

TEST(TaskSet, drops_a_task_that_finished_before_it_was_started) {
  InstantClock clock;
  std::vector<std::string> log;
  TaskSet set;
  // On the instant clock the wait is over within the wait_then call, so start() receives a task
  // that is already done.
  set.start(wait_then(clock, 1.0, log, "done"));
  EXPECT_EQ(log, std::vector<std::string>{"done"});
  EXPECT_TRUE(set.is_empty());
}

Task<int> instant_leaf(Clock& clock, int i) {
  co_await wait(clock, 0.25);
  co_return i;
}

Task<long long> instant_chain(Clock& clock, int n, const char*& lowest, const char*& highest) {
  long long sum = 0;
  for (int i = 0; i < n; ++i) {
    sum += co_await instant_leaf(clock, i);
    co_await wait(clock, 0.5);
    // Lives only between two suspensions, so it need not be kept in the coroutine frame and its
    // address can show how deep the stack is in this round. If every resume nested inside the last
    // one, the span from lowest to highest would grow with n.
    char marker = 0;
    const char* here = &marker;
    if (!lowest || here < lowest) lowest = here;
    if (!highest || here > highest) highest = here;
  }
  co_return sum;
}

TEST(Task, a_long_chain_of_awaits_on_the_instant_clock_finishes_at_once_without_stack_growth) {
  InstantClock clock;
  const char* lowest = nullptr;
  const char* highest = nullptr;
  constexpr int N = 200'000;
  Task<long long> t = instant_chain(clock, N, lowest, highest);
  ASSERT_TRUE(t.is_done());
  // The sum of 0 to N - 1. The cast comes before the product because 200,000 * 199,999 does not
  // fit in a 32-bit int.
  EXPECT_EQ(t.take_result(), static_cast<long long>(N) * (N - 1) / 2);
  EXPECT_LT(highest - lowest, 1024);
  EXPECT_EQ(clock.now(), 0.0);
}

// The same chain code on a manual clock takes the time it says.
TEST(Task, the_same_chain_on_the_manual_clock_takes_its_time) {
  ManualClock clock;
  const char* lowest = nullptr;
  const char* highest = nullptr;
  Task<long long> t = instant_chain(clock, 4, lowest, highest);
  EXPECT_TRUE(clock.run_until_idle());
  ASSERT_TRUE(t.is_done());
  EXPECT_EQ(t.take_result(), 6);
  // Four rounds of 0.25 + 0.5 s make 3.0 s, and the leaves add up to 0 + 1 + 2 + 3 = 6.
  EXPECT_DOUBLE_EQ(clock.now(), 3.0);
}

// The node that owns this task is self, so freeing it destroys the task from within. The code
// after that touches only the log and the clock, which belong to the test.
Task<> free_self_then_continue(Node& parent, Node& self, ManualClock& clock, std::vector<std::string>& log) {
  co_await wait(clock, 1.0);
  log.push_back("removing");
  std::unique_ptr<Node> me = parent.remove_child(self);  // destroys this task's own frame
  me.reset();
  log.push_back("still running until the next suspension");
  co_await wait(clock, 1.0);
  log.push_back("must never run");
}

TEST(Task, a_task_that_frees_its_own_node_stops_at_its_next_suspension) {
  ManualClock clock;
  SceneTree tree(clock);
  std::vector<std::string> log;
  Node* n = tree.get_root().create_child<Node>("n");
  n->start_task(free_self_then_continue(tree.get_root(), *n, clock, log));
  clock.advance(1.0);
  // The task has reached its second wait by now, and no doomed task is left over once advance()
  // returns.
  EXPECT_EQ(detail::doomed_task_count(), 0u);
  clock.advance(5.0);
  EXPECT_EQ(log, (std::vector<std::string>{"removing", "still running until the next suspension"}));
  EXPECT_EQ(clock.pending_count(), 0u);
}

}  // namespace
}  // namespace eng
