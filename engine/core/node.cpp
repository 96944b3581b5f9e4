// Node: ownership of children, lifecycle propagation, tasks and tweens.
#include "engine/core/node.h"

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/core/tween.h"

#include <algorithm>

namespace eng {

namespace {
// Keeps child lists, parent pointers and tree pointers in step as nodes are attached, moved and
// detached. Attaching links the child first, then runs the enter walk and the ready walk;
// detaching runs the exit walk first and unlinks afterwards, so hooks can still reach the parent.
// One counter blocks edits to a child list being walked, another blocks removing a node during its
// own walk. Queued frees and deferred calls are handed to the tree.
constexpr const char* TAG = "[Node]";

std::string display_name(const Node& n) { return n.get_name().empty() ? std::string("(unnamed)") : n.get_name(); }
}  // namespace

Node::Node(std::string name) : _name(std::move(name)) {}

Node::~Node() {
  if (_tree) {
    log_error(TAG, "'", display_name(*this), "' destroyed while inside the tree; its exit_tree() was not called. "
              "Use remove_child() or queue_free() first.");
  }
  _tasks.clear();
  _tweens.clear();
  // Each child leaves the list and loses its parent pointer before it is destroyed, so its
  // destructor cannot reach this half-destroyed node through get_parent().
  while (!_children.empty()) {
    std::unique_ptr<Node> last = std::move(_children.back());
    _children.pop_back();
    last->_parent = nullptr;
    last.reset();
  }
}

bool Node::_refuse_if_iterating(const char* what) const {
  if (_iterating == 0) return false;
  log_error(TAG, "'", display_name(*this), "' is busy notifying its children; ", what,
            " refused. Use call_deferred() to do it at the end of the frame.");
  return true;
}

bool Node::_add_child(std::unique_ptr<Node> child) {
  if (!child) {
    log_error(TAG, "add_child(nullptr) on '", display_name(*this), "' ignored.");
    return false;
  }
  // The ancestor test prevents ownership cycles. It starts at the parent and is false for the node
  // itself, hence the separate comparison with this.
  if (child->_parent || child.get() == this || child->is_ancestor_of(*this)) {
    // Someone else already owns it: never destroy it from here.
    log_error(TAG, "add_child('", display_name(*child), "') on '", display_name(*this),
              "' refused: the node already has a parent or is an ancestor. Remove it from its parent first.");
    (void)child.release();
    return false;
  }
  // Unlike the branch above, a refusal here destroys the child, because the parameter still owns
  // it on return.
  if (_refuse_if_iterating("add_child()")) return false;
  Node* raw = child.get();
  _children.push_back(std::move(child));
  raw->_parent = this;
  if (_tree) {
    // Raising the counter on the parent too keeps a hook of the new child from removing this node
    // from its own parent in the middle of the walks.
    ++_busy;
    raw->_propagate_enter_tree(_tree);
    raw->_propagate_ready();
    --_busy;
  }
  return true;
}

std::unique_ptr<Node> Node::remove_child(Node& child) {
  if (child._parent != this) {
    log_error(TAG, "remove_child('", display_name(child), "') on '", display_name(*this), "': not its child.");
    return nullptr;
  }
  if (_refuse_if_iterating("remove_child()")) return nullptr;
  if (child._busy > 0) {
    log_error(TAG, "remove_child('", display_name(child), "') refused: it is entering or leaving the tree. "
              "Use queue_free() or call_deferred().");
    return nullptr;
  }
  if (child._tree) {
    ++_busy;
    child._propagate_exit_tree();
    --_busy;
  }
  // Searched only after the exit walk: its hooks may add or remove siblings, which would
  // invalidate an iterator taken earlier.
  auto it = std::find_if(_children.begin(), _children.end(), [&](const auto& c) { return c.get() == &child; });
  if (it == _children.end()) return nullptr;  // cannot happen: only this node removes its children
  std::unique_ptr<Node> out = std::move(*it);
  _children.erase(it);
  out->_parent = nullptr;
  return out;
}

void Node::move_child(Node& child, int to_index) {
  if (child._parent != this) {
    log_error(TAG, "move_child('", display_name(child), "') on '", display_name(*this), "': not its child.");
    return;
  }
  if (_refuse_if_iterating("move_child()")) return;
  const int n = get_child_count();
  int to = to_index < 0 ? n + to_index : to_index;
  // Out-of-range targets are clamped, not refused: with 4 children, -1 becomes 3, 9 becomes 3 and
  // -9 becomes 0. The child is in the list, so n is at least 1 and the bounds are valid.
  to = std::clamp(to, 0, n - 1);
  const int from = child.get_index();
  if (from == to) return;
  auto first = _children.begin();
  // One rotation shifts the siblings in between by one place and keeps their order: in A B C D,
  // moving A to 2 gives B C A D, and moving D to 1 gives A D B C.
  if (from < to)
    std::rotate(first + from, first + from + 1, first + to + 1);
  else
    std::rotate(first + to, first + from, first + from + 1);
}

void Node::queue_free() {
  if (_queued) return;
  if (!_tree) {
    log_error(TAG, "queue_free() on '", display_name(*this), "' outside a tree: nothing would free it. "
              "Take it out with remove_child() instead.");
    return;
  }
  if (!_parent) {
    log_error(TAG, "queue_free() on the root refused; destroy the SceneTree instead.");
    return;
  }
  // Keeps the id from being queued twice. The tree clears the flag if it cannot remove the node,
  // so a later request works again.
  _queued = true;
  _tree->_queue_free(*this);
}

void Node::call_deferred(std::function<void()> fn) {
  if (!_tree) {
    log_error(TAG, "call_deferred() on '", display_name(*this), "' outside a tree ignored.");
    return;
  }
  _tree->call_deferred(*this, std::move(fn));
}

void Node::start_task(Task<> task) { _tasks.start(std::move(task)); }

Tween& Node::create_tween() {
  // Each tween has its own heap allocation, so references to it survive growth of the vector.
  _tweens.push_back(std::make_unique<Tween>());
  Tween& t = *_tweens.back();
  if (_tree) _tree->_register_tweening(*this);
  return t;
}

// Finished tweens stay in the list until _release_finished_tweens() runs, so the vector's size
// could be too high.
std::size_t Node::get_tween_count() const {
  return static_cast<std::size_t>(
      std::count_if(_tweens.begin(), _tweens.end(), [](const auto& t) { return t->is_valid(); }));
}

void Node::_release_finished_tweens() {
  _tweens.erase(std::remove_if(_tweens.begin(), _tweens.end(), [](const auto& t) { return !t->is_valid(); }),
                _tweens.end());
}

bool Node::_is_dying() const {
  for (const Node* n = this; n; n = n->_parent)
    if (n->_queued) return true;
  return false;
}

Node* Node::get_child(int index) const {
  const int n = get_child_count();
  const int i = index < 0 ? n + index : index;
  // No clamping here, unlike move_child(): with 3 children, -1 gives the last one and -4 gives
  // nullptr.
  if (i < 0 || i >= n) return nullptr;
  return _children[static_cast<std::size_t>(i)].get();
}

int Node::get_index() const {
  if (!_parent) return -1;
  const auto& siblings = _parent->_children;
  for (std::size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return static_cast<int>(i);
  return -1;
}

Node* Node::find_node(std::string_view name) const {
  for (const auto& c : _children) {
    if (c->_name == name) return c.get();
    if (Node* found = c->find_node(name)) return found;
  }
  return nullptr;
}

bool Node::is_ancestor_of(const Node& node) const {
  for (const Node* p = node._parent; p; p = p->_parent)
    if (p == this) return true;
  return false;
}

std::string Node::get_path() const {
  std::vector<const Node*> chain;
  for (const Node* n = this; n; n = n->_parent) chain.push_back(n);
  std::string path;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    path.push_back('/');
    path.append(display_name(**it));
  }
  return path;
}

void Node::_propagate_enter_tree(SceneTree* tree) {
  if (_tree == tree) return;  // entered already: added by a hook during this walk
  ++_busy;
  // Set before the hook, so a child added inside enter_tree() enters at once; the loop below then
  // reaches it again and the check at the top skips it.
  _tree = tree;
  enter_tree();
  // Picks up tweens created outside the tree or kept from an earlier stay; registering twice is
  // harmless.
  if (!_tweens.empty()) tree->_register_tweening(*this);
  tree_entered.emit();
  ++_iterating;
  for (std::size_t i = 0; i < _children.size(); ++i) _children[i]->_propagate_enter_tree(tree);
  --_iterating;
  --_busy;
}

void Node::_propagate_ready() {
  ++_busy;
  ++_iterating;
  for (std::size_t i = 0; i < _children.size(); ++i) _children[i]->_propagate_ready();
  --_iterating;
  if (!_ready_done && _tree) {
    // Set before the call so that a nested walk cannot run ready() twice. It is not reset on exit,
    // so re-entering a tree does not repeat ready().
    _ready_done = true;
    ready();
  }
  --_busy;
}

void Node::_propagate_exit_tree() {
  if (!_tree) return;
  ++_busy;
  ++_iterating;
  for (std::size_t i = _children.size(); i-- > 0;) _children[i]->_propagate_exit_tree();
  --_iterating;
  exit_tree();
  tree_exiting.emit();
  // Cleared only after exit_tree() and tree_exiting, which can still use the tree; tree_exited
  // listeners already see none.
  _tree = nullptr;
  _tasks.clear();
  tree_exited.emit();
  --_busy;
}

}  // namespace eng
