/*
 * Runs a scene tree frame by frame on a fake clock and checks what happens in which order, and
 * what is dropped when nodes go away. A frame handles timers, next-frame calls, processing,
 * tweens, deferred calls and finally the freeing of queued nodes. The later tests tie coroutines
 * and signal slots to nodes and check that neither runs once its node is gone. Tests that let the
 * tree drive the clock pass ClockDrive::BY_TREE; the others move time themselves or need none.
 */
#include "engine/core/scene_tree.h"

#include "engine/core/log.h"
#include "engine/core/task.h"
#include "engine/core/tween.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {
namespace {

using Journal = std::vector<std::string>;

// Writes its name on each process call and then runs the optional hook, so a test can change the
// tree in the middle of a frame. The journal is held by reference and must outlive the node.
class Ticker : public Node {
public:
  Ticker(std::string name, Journal& j) : Node(std::move(name)), _j(j) {}
  std::function<void()> on_process;

protected:
  void process(double) override {
    _j.push_back(get_name());
    if (on_process) on_process();
  }

private:
  Journal& _j;
};

TEST(SceneTree, processes_parents_before_children_in_child_order) {
  Journal j;
  ManualClock clock;
  SceneTree tree(clock);
  auto* a = tree.get_root().create_child<Ticker>("a", j);
  a->create_child<Ticker>("a1", j);
  a->create_child<Ticker>("a2", j)->set_process(false);
  tree.get_root().create_child<Ticker>("b", j);
  tree.frame(0.016);
  EXPECT_EQ(j, (Journal{"a", "a1", "b"}));
}

TEST(SceneTree, queue_free_during_process_skips_the_node_and_frees_it_at_the_end_of_the_frame) {
  Journal j;
  ManualClock clock;
  SceneTree tree(clock);
  auto* a = tree.get_root().create_child<Ticker>("a", j);
  auto* b = tree.get_root().create_child<Ticker>("b", j);
  b->create_child<Ticker>("b1", j);
  // The reference turns false when the node is destroyed, so the test can ask about b without
  // touching a dangling pointer.
  ObjectRef<Node> b_ref(b);
  a->on_process = [&] {
    b->queue_free();
    b->queue_free();  // twice is harmless
    EXPECT_TRUE(b->is_queued_for_deletion());
    tree.get_root().create_child<Ticker>("added", j);
  };
  tree.frame(0.016);
  EXPECT_EQ(j, (Journal{"a"}));  // b and b1 skipped, "added" waits for the next frame
  EXPECT_FALSE(b_ref);
  EXPECT_EQ(tree.get_root().get_child_count(), 2);
  j.clear();
  // The hook must go before the next frame: it would call queue_free() on b, which no longer
  // exists.
  a->on_process = nullptr;
  tree.frame(0.016);
  EXPECT_EQ(j, (Journal{"a", "added"}));
}

TEST(SceneTree, a_node_destroyed_during_process_is_skipped) {
  Journal j;
  ManualClock clock;
  SceneTree tree(clock);
  auto* a = tree.get_root().create_child<Ticker>("a", j);
  auto* b = tree.get_root().create_child<Ticker>("b", j);
  // The returned owner is thrown away, so b dies while the frame is still working through its
  // nodes. The walk must notice this instead of calling into a dead node.
  a->on_process = [&] { (void)tree.get_root().remove_child(*b); };  // destroyed at once
  tree.frame(0.016);
  EXPECT_EQ(j, (Journal{"a"}));
}

TEST(SceneTree, runs_the_frame_steps_in_their_documented_order) {
  Journal j;
  ManualClock clock;
  SceneTree tree(clock, ClockDrive::BY_TREE);
  auto* n = tree.get_root().create_child<Ticker>("process", j);
  n->on_process = [&] {
    tree.call_deferred([&] {
      j.push_back("deferred");
      tree.call_deferred([&] { j.push_back("deferred by deferred"); });
    });
  };
  float value = 0.0f;
  // The tween lasts 10 seconds, so a frame of 0.02 gives it a single step and does not finish it.
  n->create_tween().tween_method([&](float) { j.push_back("tween"); }, 0.0f, 1.0f, 10.0);
  clock.call_after(0.01, [&] { j.push_back("timer"); });
  tree.call_next_frame([&] {
    j.push_back("next frame");
    // A request made during the next-frame step waits for the following frame, while a deferred
    // call made by a deferred call still runs in the same one.
    tree.call_next_frame([&] { j.push_back("next frame 2"); });
  });
  n->tree_exiting.connect([&] { j.push_back("freed"); });
  // This runs in the deferred step, after the node has been processed. Freeing comes later still,
  // once the deferred queue is empty, so "freed" is last.
  tree.call_deferred([&] { n->queue_free(); });
  tree.frame(0.02);
  EXPECT_EQ(j, (Journal{"timer", "next frame", "process", "tween", "deferred", "deferred by deferred", "freed"}));
  EXPECT_DOUBLE_EQ(clock.now(), 0.02);
  EXPECT_EQ(tree.frame_count(), 1u);
  j.clear();
  tree.frame(0.02);
  EXPECT_EQ(j, (Journal{"next frame 2"}));
  (void)value;
}

TEST(SceneTree, an_external_clock_is_left_to_its_owner) {
  ManualClock clock;
  SceneTree tree(clock);
  // Without BY_TREE a frame does not advance the clock, so time cannot move twice when its owner
  // advances it too.
  tree.frame(1.0);
  EXPECT_DOUBLE_EQ(clock.now(), 0.0);
}

TEST(SceneTree, skips_deferred_calls_whose_target_died) {
  ManualClock clock;
  SceneTree tree(clock);
  int calls = 0;
  Node* n = tree.get_root().create_child<Node>("n");
  // Both forms bind the call to the node, which is destroyed before the frame that would run it.
  n->call_deferred([&] { ++calls; });
  tree.call_deferred(*n, [&] { ++calls; });
  (void)tree.get_root().remove_child(*n);
  tree.frame(0.016);
  EXPECT_EQ(calls, 0);
}

// The coroutine keeps references to its arguments across the wait, so the clock and the flag must
// outlive the task.
Task<> wait_and_mark(Clock& clock, bool& resumed) {
  co_await wait(clock, 1.0);
  resumed = true;
}

Task<> await_and_mark(Signal<>& s, bool& resumed) {
  co_await s;
  resumed = true;
}

// Notes the frame number at each resumption, which shows how many frames each wait took.
Task<> frames_then_mark(SceneTree& tree, std::vector<std::uint64_t>& frames) {
  co_await next_frame(tree);
  frames.push_back(tree.frame_count());
  co_await next_frame(tree);
  frames.push_back(tree.frame_count());
}

TEST(SceneTree, a_task_whose_node_is_freed_mid_wait_is_never_resumed) {
  ManualClock clock;
  SceneTree tree(clock, ClockDrive::BY_TREE);
  Signal<> go;
  bool timer_resumed = false;
  bool signal_resumed = false;
  Node* n = tree.get_root().create_child<Node>("n");
  n->start_task(wait_and_mark(clock, timer_resumed));
  n->start_task(await_and_mark(go, signal_resumed));
  EXPECT_EQ(n->get_task_count(), 2u);
  // Half a second is less than the wait of one second, so both tasks are still suspended when the
  // node is queued for deletion.
  tree.frame(0.5);
  n->queue_free();
  tree.frame(0.1);
  // Destroying a task must also take back its timer and its signal connection. A leftover of
  // either could resume a coroutine that no longer exists.
  EXPECT_EQ(clock.pending_count(), 0u);
  EXPECT_EQ(go.connection_count(), 0u);
  tree.frame(2.0);
  go.emit();
  EXPECT_FALSE(timer_resumed);
  EXPECT_FALSE(signal_resumed);
}

TEST(SceneTree, leaving_the_tree_destroys_the_tasks_of_the_whole_subtree) {
  ManualClock clock;
  SceneTree tree(clock);
  bool parent_resumed = false;
  bool child_resumed = false;
  Node* a = tree.get_root().create_child<Node>("a");
  Node* b = a->create_child<Node>("b");
  a->start_task(wait_and_mark(clock, parent_resumed));
  b->start_task(wait_and_mark(clock, child_resumed));
  // Keeping the branch alive makes the pointers a and b valid below, and shows that leaving the
  // tree ends the tasks, not the deletion of the nodes.
  std::unique_ptr<Node> kept = tree.get_root().remove_child(*a);
  EXPECT_EQ(a->get_task_count(), 0u);
  EXPECT_EQ(b->get_task_count(), 0u);
  clock.advance(2.0);
  EXPECT_FALSE(parent_resumed);
  EXPECT_FALSE(child_resumed);
}

TEST(SceneTree, a_slot_bound_to_a_node_is_dropped_when_the_node_is_freed) {
  ManualClock clock;
  SceneTree tree(clock);
  Signal<int> scored;
  int got = 0;
  Node* view = tree.get_root().create_child<Node>("view");
  // The node passed first sets the lifetime of the connection; the slot itself captures only the
  // counter.
  scored.connect(*view, [&](int v) { got += v; });
  scored.emit(1);
  view->queue_free();
  tree.frame(0.016);
  scored.emit(10);
  EXPECT_EQ(got, 1);
  EXPECT_EQ(scored.connection_count(), 0u);
}

TEST(SceneTree, tasks_of_a_node_outside_any_tree_run_until_the_node_dies) {
  ManualClock clock;
  bool resumed = false;
  {
    Node board("board");
    board.start_task(wait_and_mark(clock, resumed));
    clock.advance(1.0);
    EXPECT_TRUE(resumed);
    // A finished task is removed from its node without any further call.
    EXPECT_EQ(board.get_task_count(), 0u);
    resumed = false;
    // This second task is still waiting when the block ends and board is destroyed. The advance
    // after the block passes its deadline, but must not resume it.
    board.start_task(wait_and_mark(clock, resumed));
  }
  clock.advance(1.0);
  EXPECT_FALSE(resumed);
}

TEST(SceneTree, next_frame_resumes_at_the_start_of_each_following_frame) {
  ManualClock clock;
  SceneTree tree(clock);
  std::vector<std::uint64_t> frames;
  tree.get_root().start_task(frames_then_mark(tree, frames));
  tree.frame(0.016);
  tree.frame(0.016);
  tree.frame(0.016);
  // Started before the first frame, the task resumes in frame 1 and again in frame 2. The count
  // has already gone up when it resumes, and the third frame adds nothing because the task has
  // ended.
  EXPECT_EQ(frames, (std::vector<std::uint64_t>{1, 2}));
}

TEST(SceneTree, refuses_to_queue_free_the_root_or_a_node_outside_a_tree) {
  ManualClock clock;
  SceneTree tree(clock);
  LogCapture logs;
  tree.get_root().queue_free();
  Node loose("loose");
  loose.queue_free();
  // One error for each refused call.
  EXPECT_EQ(logs.error_count(), 2u);
  EXPECT_FALSE(loose.is_queued_for_deletion());
}

TEST(SceneTree, quit_is_a_request_flag) {
  ManualClock clock;
  SceneTree tree(clock);
  EXPECT_FALSE(tree.is_quit_requested());
  // The call only stores the request and the exit code; whoever runs the frames has to ask for
  // them.
  tree.quit(3);
  EXPECT_TRUE(tree.is_quit_requested());
  EXPECT_EQ(tree.get_exit_code(), 3);
}

}  // namespace
}  // namespace eng
