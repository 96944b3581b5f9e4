/*
 * Steps tweens through tree.frame() with chosen time deltas and checks the values they write at
 * exact moments. A node creates its tween and the tween lives and dies with it, so the later tests
 * take the node out of the tree, free it, or kill the tween midway. Steps run one after another
 * unless parallel() joins the next one to the step before; finished is emitted when the last loop
 * is through, but not after a kill. The final test steps a tween without node or tree.
 */
#include "engine/core/tween.h"

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace eng {
namespace {

struct Piece : Node {
  float alpha = 1.0f;
  float scale = 1.0f;
  Vec2 position;
};

class TweenTest : public ::testing::Test {
protected:
  // The order of these members matters: tree is built from clock, and piece is created in tree,
  // which owns it.
  ManualClock clock;
  SceneTree tree{clock};
  Piece* piece = tree.get_root().create_child<Piece>();
};

TEST_F(TweenTest, runs_steps_in_sequence_and_carries_leftover_time_into_the_next_step) {
  Tween& t = piece->create_tween();
  t.tween_property(&piece->alpha, 0.0f, 0.5);
  t.tween_property(&piece->scale, 3.0f, 1.0);
  tree.frame(0.25);
  EXPECT_FLOAT_EQ(piece->alpha, 0.5f);
  EXPECT_FLOAT_EQ(piece->scale, 1.0f);
  tree.frame(0.5);  // 0.25 finishes alpha, 0.25 goes to scale
  EXPECT_FLOAT_EQ(piece->alpha, 0.0f);
  EXPECT_FLOAT_EQ(piece->scale, 1.5f);
}

TEST_F(TweenTest, parallel_joins_the_previous_step) {
  Tween& t = piece->create_tween();
  t.tween_property(&piece->alpha, 0.0f, 1.0);
  t.parallel().tween_property(&piece->scale, 2.0f, 0.5);
  // Not joined by parallel(), so it is a step of its own and waits for the longer of the two
  // before it, 1.0 s.
  t.callback([&] { piece->position = {9, 9}; });
  tree.frame(0.5);
  EXPECT_FLOAT_EQ(piece->alpha, 0.5f);
  EXPECT_FLOAT_EQ(piece->scale, 2.0f);
  EXPECT_EQ(piece->position, Vec2{});
  tree.frame(0.5);
  EXPECT_EQ(piece->position, (Vec2{9, 9}));
}

TEST_F(TweenTest, applies_the_transition_and_ease_set_before_each_tweener) {
  Tween& t = piece->create_tween();
  t.tween_property(&piece->alpha, 0.0f, 1.0);  // default: linear
  t.parallel();
  // Affects only tweeners added from here on. A quadratic ease-in at half time gives 0.5 * 0.5 =
  // 0.25, so scale goes from 1 to 1.25 while alpha stays linear.
  t.set_trans(Trans::QUAD).set_ease(Ease::IN);
  t.tween_property(&piece->scale, 2.0f, 1.0);
  tree.frame(0.5);
  EXPECT_FLOAT_EQ(piece->alpha, 0.5f);
  EXPECT_FLOAT_EQ(piece->scale, 1.25f);
}

TEST_F(TweenTest, zero_durations_complete_at_once_and_finished_is_emitted_once) {
  int finished = 0;
  std::vector<float> written;
  Tween& t = piece->create_tween();
  t.tween_method([&](float v) { written.push_back(v); }, 2.0f, 5.0f, 0.0);
  t.tween_property(&piece->scale, 4.0f, 0.0);
  t.finished.connect([&] { ++finished; });
  tree.frame(0.016);
  tree.frame(0.016);
  // Only the end value is written; the start value 2 never reaches the method.
  EXPECT_EQ(written, std::vector<float>{5.0f});
  EXPECT_FLOAT_EQ(piece->scale, 4.0f);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(piece->get_tween_count(), 0u);
}

TEST_F(TweenTest, loops_repeat_all_steps_and_intervals_take_time) {
  int calls = 0;
  int finished = 0;
  Tween& t = piece->create_tween().set_loops(3);
  t.interval(0.1);
  t.callback([&] { ++calls; });
  t.finished.connect([&] { ++finished; });
  // Each loop takes 0.1 s, so 0.25 s completes two and leaves 0.05 s in the third.
  tree.frame(0.25);
  EXPECT_EQ(calls, 2);
  tree.frame(1.0);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(finished, 1);
}

TEST_F(TweenTest, an_endless_zero_length_loop_runs_once_per_frame) {
  int calls = 0;
  // Zero loops means no end. As a pass takes no time, leftover time could never run out, so the
  // tween has to stop after one pass per frame.
  piece->create_tween().set_loops(0).callback([&] { ++calls; });
  tree.frame(0.016);
  tree.frame(0.016);
  EXPECT_EQ(calls, 2);
}

TEST_F(TweenTest, vec2_tweens_from_a_getter_and_from_given_values_with_delay) {
  piece->position = {10, 0};
  Tween& t = piece->create_tween();
  t.tween_vec2([&] { return piece->position; }, [&](Vec2 v) { piece->position = v; }, Vec2{20, 10}, 1.0);
  Vec2 other;
  // Joined to the first tween but held back for 0.5 s. At 0.75 s it has run 0.25 of its 0.5 s,
  // which is halfway to (4, 4).
  t.parallel().tween_vec2([&](Vec2 v) { other = v; }, Vec2{0, 0}, Vec2{4, 4}, 0.5).set_delay(0.5);
  tree.frame(0.5);
  EXPECT_EQ(piece->position, (Vec2{15, 5}));
  EXPECT_EQ(other, Vec2{});
  tree.frame(0.25);
  EXPECT_EQ(other, (Vec2{2, 2}));
}

TEST_F(TweenTest, pauses_while_its_node_is_outside_the_tree) {
  Tween& t = piece->create_tween();
  t.tween_property(&piece->alpha, 0.0f, 1.0);
  tree.frame(0.5);
  // Holding the returned pointer keeps the node and its tween alive while they are outside the
  // tree.
  std::unique_ptr<Node> out = tree.get_root().remove_child(*piece);
  tree.frame(0.25);
  EXPECT_FLOAT_EQ(piece->alpha, 0.5f);
  tree.get_root().add_child(std::move(out));
  tree.frame(0.25);
  // Only the 0.5 s and 0.25 s spent inside the tree count: 1 - 0.75 = 0.25.
  EXPECT_FLOAT_EQ(piece->alpha, 0.25f);
}

TEST_F(TweenTest, is_killed_with_its_node_and_never_writes_again) {
  // Kept outside the node so that it can still be read after the node and its tween are gone.
  auto target = std::make_unique<float>(1.0f);
  float* value = target.get();
  int finished = 0;
  Tween& t = piece->create_tween();
  ObjectRef<Tween> ref(t);
  t.tween_method([value](float v) { *value = v; }, 1.0f, 0.0f, 1.0);
  t.finished.connect([&] { ++finished; });
  tree.frame(0.5);
  piece->queue_free();
  tree.frame(0.1);
  EXPECT_FALSE(ref);
  const float at_free = *value;
  tree.frame(1.0);
  EXPECT_FLOAT_EQ(*value, at_free);
  EXPECT_EQ(finished, 0);
}

TEST_F(TweenTest, a_callback_that_frees_its_node_at_once_is_safe) {
  bool after = false;
  Tween& t = piece->create_tween();
  // The returned pointer is discarded, so the node and the running tween are destroyed inside this
  // callback. The step must then end without going on to the next callback.
  t.callback([&] { (void)tree.get_root().remove_child(*piece); });
  t.callback([&] { after = true; });
  tree.frame(0.016);
  EXPECT_FALSE(after);
  EXPECT_EQ(tree.get_root().get_child_count(), 0);
}

TEST_F(TweenTest, kill_stops_without_finished_and_an_empty_tween_is_refused) {
  int finished = 0;
  Tween& t = piece->create_tween();
  t.tween_property(&piece->alpha, 0.0f, 1.0);
  t.finished.connect([&] { ++finished; });
  tree.frame(0.5);
  t.kill();
  tree.frame(1.0);
  EXPECT_FLOAT_EQ(piece->alpha, 0.5f);
  EXPECT_EQ(finished, 0);

  LogCapture logs;
  // Creating a tween without steps is allowed; it is refused when the next frame steps it.
  piece->create_tween();
  tree.frame(0.1);
  EXPECT_TRUE(logs.contains("[Tween] a tween without tweeners was stepped; killed."));
  EXPECT_EQ(piece->get_tween_count(), 0u);
}

TEST(Tween, custom_step_runs_a_tween_without_a_tree) {
  float v = 0.0f;
  Tween t;
  t.tween_property(&v, 10.0f, 1.0).as_relative().set_trans(Trans::LINEAR);
  // Returns true while there is more to run and false on the step that finishes the tween, after
  // which it is no longer valid.
  EXPECT_TRUE(t.custom_step(0.5));
  EXPECT_FLOAT_EQ(v, 5.0f);
  EXPECT_FALSE(t.custom_step(0.5));
  EXPECT_FLOAT_EQ(v, 10.0f);
  EXPECT_FALSE(t.is_valid());
}

}  // namespace
}  // namespace eng
