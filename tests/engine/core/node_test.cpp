/*
 * Checks how nodes are told about entering and leaving a tree and how a parent manages its
 * children. Probe nodes write each notification into a journal, and the tests compare the whole
 * journal, so both the order and the absence of further calls are covered. A branch is owned by a
 * unique_ptr until add_child() takes it over, and remove_child() hands that ownership back. Raw
 * pointers kept by the tests only borrow.
 */
#include "engine/core/node.h"

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {
namespace {

// Records every notification into a shared journal.
class Probe : public Node {
public:
  // Holds the journal by reference, so the journal must outlive the node; the tests declare it
  // first for that reason.
  Probe(std::string name, std::vector<std::string>& journal) : Node(std::move(name)), _journal(journal) {}
  // These optional hooks let a test act from inside a notification. Each runs after the journal
  // entry is written, so anything it triggers shows up later in the journal.
  std::function<void()> on_enter;
  std::function<void()> on_ready;
  std::function<void()> on_exit;
  std::function<void(double)> on_process;

protected:
  void enter_tree() override {
    _journal.push_back("enter " + get_name());
    if (on_enter) on_enter();
  }
  void ready() override {
    _journal.push_back("ready " + get_name());
    if (on_ready) on_ready();
  }
  void exit_tree() override {
    _journal.push_back("exit " + get_name());
    if (on_exit) on_exit();
  }
  void process(double dt) override {
    _journal.push_back("process " + get_name());
    if (on_process) on_process(dt);
  }

private:
  std::vector<std::string>& _journal;
};

using Journal = std::vector<std::string>;

// The caller gets the whole branch through its top node, which owns the others. Outside a tree,
// building it writes nothing to the journal.
std::unique_ptr<Probe> make_branch(Journal& j) {
  //   a
  //   +-- b
  //   |   +-- c
  //   +-- d
  auto a = std::make_unique<Probe>("a", j);
  Probe* b = a->create_child<Probe>("b", j);
  b->create_child<Probe>("c", j);
  a->create_child<Probe>("d", j);
  return a;
}

TEST(Node, notifies_enter_parent_first_ready_children_first_exit_children_first) {
  Journal j;
  ManualClock clock;
  SceneTree tree(clock);
  Node* a = tree.get_root().add_child(make_branch(j));
  // Entering runs down the whole branch before the first ready. A node becomes ready only after
  // its children, so c comes before b and a is last.
  EXPECT_EQ(j, (Journal{"enter a", "enter b", "enter c", "enter d", "ready c", "ready b", "ready d", "ready a"}));
  j.clear();
  // The branch survives its removal because the result is kept. Leaving runs in exactly the
  // reverse order of entering.
  std::unique_ptr<Node> out = tree.get_root().remove_child(*a);
  EXPECT_EQ(j, (Journal{"exit d", "exit c", "exit b", "exit a"}));
  EXPECT_FALSE(out->is_inside_tree());
  EXPECT_FALSE(out->find_node("c")->is_inside_tree());
  j.clear();
  tree.get_root().add_child(std::move(out));
  EXPECT_EQ(j, (Journal{"enter a", "enter b", "enter c", "enter d"}));  // ready only the first time
}

TEST(Node, nothing_is_notified_outside_a_tree) {
  Journal j;
  auto a = make_branch(j);
  EXPECT_TRUE(j.empty());
  EXPECT_FALSE(a->is_inside_tree());
  EXPECT_EQ(a->get_tree(), nullptr);
}

TEST(Node, emits_tree_signals_around_the_hooks) {
  Journal j;
  ManualClock clock;
  SceneTree tree(clock);
  auto p = std::make_unique<Probe>("p", j);
  p->tree_entered.connect([&] { j.push_back("tree_entered"); });
  p->tree_exiting.connect([&] { j.push_back("tree_exiting"); });
  p->tree_exited.connect([&] { j.push_back("tree_exited"); });
  Node* raw = tree.get_root().add_child(std::move(p));
  (void)tree.get_root().remove_child(*raw);
  // On the way in the signal follows the hook but still precedes ready. On the way out both
  // tree_exiting and tree_exited come after the exit hook.
  EXPECT_EQ(j, (Journal{"enter p", "tree_entered", "ready p", "exit p", "tree_exiting", "tree_exited"}));
}

TEST(Node, refuses_tree_changes_while_notifying_children) {
  Journal j;
  ManualClock clock;
  SceneTree tree(clock);
  auto a = make_branch(j);
  Node* a_raw = a.get();
  auto* d = static_cast<Probe*>(a->find_node("d"));
  // The hook sits on d because children leave last to first, so b is still waiting its turn when d
  // runs this. Changing the child list at that moment would disturb the walk.
  d->on_exit = [&] {
    // a is walking its children (d first, then b): removing b now is refused.
    EXPECT_EQ(a_raw->remove_child(*a_raw->find_node("b")), nullptr);
    EXPECT_EQ(a_raw->add_child(std::make_unique<Node>("late")), nullptr);
  };
  tree.get_root().add_child(std::move(a));
  LogCapture logs;
  auto out = tree.get_root().remove_child(*a_raw);
  EXPECT_EQ(logs.count("is busy notifying its children; remove_child() refused. Use call_deferred()"), 1u);
  EXPECT_EQ(logs.count("add_child() refused"), 1u);
  // Both changes were refused, so b and d are still there and "late" was not added.
  EXPECT_EQ(out->get_child_count(), 2);
}

TEST(Node, may_add_children_from_its_own_ready) {
  Journal j;
  ManualClock clock;
  SceneTree tree(clock);
  auto a = std::make_unique<Probe>("a", j);
  Probe* a_raw = a.get();
  // When a is told it is ready, the walk over its children is over, so adding is allowed. The new
  // child enters and becomes ready at once, inside this call.
  a->on_ready = [&] { a_raw->create_child<Probe>("built", j); };
  tree.get_root().add_child(std::move(a));
  EXPECT_EQ(j, (Journal{"enter a", "ready a", "enter built", "ready built"}));
}

TEST(Node, finds_moves_and_indexes_children) {
  Journal j;
  auto a = make_branch(j);
  Node* b = a->find_node("b");
  Node* c = a->find_node("c");
  Node* d = a->find_node("d");
  ASSERT_TRUE(b && c && d);
  EXPECT_EQ(c->get_parent(), b);
  EXPECT_EQ(a->find_node("nope"), nullptr);
  EXPECT_EQ(a->find_node("a"), nullptr);  // descendants only
  EXPECT_EQ(d->get_index(), 1);
  // A negative index counts from the end, and an index past the end gives null.
  EXPECT_EQ(a->get_child(-1), d);
  EXPECT_EQ(a->get_child(2), nullptr);
  a->move_child(*d, 0);
  EXPECT_EQ(a->get_child(0), d);
  // Moving d to the front pushes b from index 0 to 1.
  EXPECT_EQ(b->get_index(), 1);
  // A path also works outside a tree and then starts at the topmost node of the branch.
  EXPECT_EQ(c->get_path(), "/a/b/c");
  EXPECT_TRUE(a->is_ancestor_of(*c));
  EXPECT_FALSE(c->is_ancestor_of(*a));
}

TEST(Node, find_node_returns_the_first_match_depth_first) {
  Node top("top");
  Node* first = top.create_child<Node>("x");
  Node* deep = first->create_child<Node>("dup");
  top.create_child<Node>("dup");
  // The search finishes the subtree of "x" before it looks at the next child, so the deeper node
  // wins over the one directly under top.
  EXPECT_EQ(top.find_node("dup"), deep);
}

TEST(Node, refuses_to_adopt_a_node_into_its_own_subtree) {
  Journal j;
  auto a = make_branch(j);
  Node* c = a->find_node("c");
  LogCapture logs;
  auto other = std::make_unique<Node>("x");
  EXPECT_NE(c->add_child(std::move(other)), nullptr);
  EXPECT_EQ(c->get_child_count(), 1);
  EXPECT_EQ(logs.error_count(), 0u);
}

}  // namespace
}  // namespace eng
