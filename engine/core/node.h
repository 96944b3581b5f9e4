// Node: the unit of the scene tree. Parents own their children; child order is draw order.
//
// Lifecycle, as in Godot: entering a tree calls enter_tree() parent first (pre-order), then ready()
// children first (post-order, once per node, the first time it enters); leaving calls exit_tree()
// children first (last child first). A node's tasks are destroyed when it leaves a tree it entered
// and when it is destroyed; its tweens pause outside the tree and die with it.
//
// While a node walks its children to notify them, that list may not change: add_child, remove_child
// and move_child on it are refused with a log line (defer them with call_deferred instead). During
// the process pass the tree may change freely.
#pragma once

#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/core/task.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

class SceneTree;
class Tween;

class Node : public Object {
public:
  Signal<> tree_entered;   // after enter_tree(), before the children enter
  Signal<> tree_exiting;   // after exit_tree(), once the children have left
  Signal<> tree_exited;    // when the node is out of the tree, tasks destroyed

  explicit Node(std::string name = {});
  ~Node() override;

  // --- tree -----------------------------------------------------------------------------------
  // Takes ownership and returns the child, or nullptr (and the child is destroyed) if refused.
  template <class T>
  T* add_child(std::unique_ptr<T> child) {
    T* raw = child.get();
    return _add_child(std::unique_ptr<Node>(std::move(child))) ? raw : nullptr;
  }
  template <class T = Node, class... Args>
  T* create_child(Args&&... args) {
    return add_child(std::make_unique<T>(std::forward<Args>(args)...));
  }
  // Hands the child back to the caller (it leaves the tree first); nullptr if refused.
  std::unique_ptr<Node> remove_child(Node& child);
  // Moves a child to `to_index` among its siblings (negative counts from the end).
  void move_child(Node& child, int to_index);
  // Removes the node from its parent and destroys it at the end of the frame. Needs a tree.
  // Calling it again does nothing.
  void queue_free();
  // Runs fn at the end of this frame, unless this node is destroyed by then. Needs a tree.
  void call_deferred(std::function<void()> fn);

  // --- tasks and tweens -------------------------------------------------------------------------
  // The node keeps the task: released when it finishes, destroyed when the node leaves a tree it
  // entered or is destroyed. Nodes outside any tree (a board in a simulation) may run tasks too.
  void start_task(Task<> task);
  std::size_t get_task_count() const { return _tasks.size(); }
  // A new tween owned by this node, stepped by the tree while the node is inside it. The reference
  // stays valid until the tween finishes or is killed (keep an ObjectRef<Tween> to refer to it later).
  Tween& create_tween();
  std::size_t get_tween_count() const;

  // --- settings ---------------------------------------------------------------------------------
  void set_name(std::string name) { _name = std::move(name); }
  void set_process(bool enabled) { _processing = enabled; }

  // --- queries ----------------------------------------------------------------------------------
  const std::string& get_name() const { return _name; }
  Node* get_parent() const { return _parent; }
  int get_child_count() const { return static_cast<int>(_children.size()); }
  // Child at index (negative counts from the end), or nullptr.
  Node* get_child(int index) const;
  // Index among the parent's children, -1 without a parent.
  int get_index() const;
  // First descendant with this name, depth-first in child order (not the node itself).
  Node* find_node(std::string_view name) const;
  bool is_ancestor_of(const Node& node) const;
  // "/root/Board/Piece" inside a tree; outside, the path from the topmost ancestor. Debug text.
  std::string get_path() const;
  bool is_inside_tree() const { return _tree != nullptr; }
  SceneTree* get_tree() const { return _tree; }
  bool is_node_ready() const { return _ready_done; }
  bool is_processing() const { return _processing; }
  bool is_queued_for_deletion() const { return _queued; }

protected:
  virtual void enter_tree() {}
  virtual void ready() {}
  virtual void process(double dt) { (void)dt; }
  virtual void exit_tree() {}

private:
  friend class SceneTree;

  bool _add_child(std::unique_ptr<Node> child);
  bool _refuse_if_iterating(const char* what) const;
  void _propagate_enter_tree(SceneTree* tree);
  void _propagate_ready();
  void _propagate_exit_tree();
  void _release_finished_tweens();
  // Queued for deletion, itself or through an ancestor.
  bool _is_dying() const;

  std::string _name;
  Node* _parent = nullptr;
  SceneTree* _tree = nullptr;
  std::vector<std::unique_ptr<Node>> _children;
  TaskSet _tasks;
  std::vector<std::unique_ptr<Tween>> _tweens;
  SceneTree* _tween_list_of = nullptr;  // the tree whose tween list holds this node
  std::uint16_t _iterating = 0;  // walking the children to notify them: the list may not change
  std::uint16_t _busy = 0;       // inside its own enter/ready/exit propagation: may not be removed
  bool _processing = true;
  bool _ready_done = false;
  bool _queued = false;
};

}  // namespace eng
