// SceneTree: the frame loop in one function, and its queues.
#include "engine/core/scene_tree.h"

#include "engine/core/log.h"
#include "engine/core/tween.h"

#include <algorithm>

namespace eng {

namespace {
constexpr const char* TAG = "[SceneTree]";

Node* live_node(ObjectId id) { return static_cast<Node*>(Object::from_id(id)); }
}  // namespace

SceneTree::SceneTree(Clock& clock) : _clock(clock), _root(std::make_unique<Node>("root")) {
  _root->_propagate_enter_tree(this);
  _root->_propagate_ready();
}

SceneTree::SceneTree(ManualClock& clock, ClockDrive drive) : SceneTree(static_cast<Clock&>(clock)) {
  if (drive == ClockDrive::BY_TREE) _driven = &clock;
}

SceneTree::~SceneTree() {
  _root->_propagate_exit_tree();
  _root.reset();
  _next_frame.clear();
  _deferred.clear();
}

void SceneTree::frame(double dt) {
  if (_in_frame) {
    log_error(TAG, "frame() called during a frame; ignored.");
    return;
  }
  _in_frame = true;
  ++_frame_count;
  if (_driven) _driven->advance(dt);   // 1
  _run_next_frame_callbacks();         // 2
  _process_pass(dt);                   // 3
  _step_tweens(dt);                    // 4
  for (int pass = 0;; ++pass) {        // 5, 6
    if (pass == FLUSH_PASS_CAP) {
      log_error(TAG, "deferred calls and frees kept queueing more for ", pass, " passes; the rest waits for the next frame.");
      break;
    }
    bool ran = false;
    while (pass < FLUSH_PASS_CAP && _flush_deferred()) {
      ran = true;
      ++pass;
    }
    const bool freed = _free_queued();
    if (!ran && !freed) break;
  }
  _in_frame = false;
}

void SceneTree::call_deferred(std::function<void()> fn) {
  if (fn) _deferred.push_back({ObjectId{}, false, std::move(fn)});
}

void SceneTree::call_deferred(const Object& target, std::function<void()> fn) {
  if (fn) _deferred.push_back({target.get_instance_id(), true, std::move(fn)});
}

std::uint64_t SceneTree::call_next_frame(std::function<void()> fn) {
  const std::uint64_t id = _next_frame_id++;
  _next_frame.emplace_back(id, std::move(fn));
  return id;
}

bool SceneTree::cancel_next_frame(std::uint64_t id) {
  auto it = std::find_if(_next_frame.begin(), _next_frame.end(), [id](const auto& e) { return e.first == id; });
  if (it == _next_frame.end()) return false;
  _next_frame.erase(it);
  return true;
}

void SceneTree::_run_next_frame_callbacks() {
  // Only those queued before this step; a callback that queues another waits a frame. Each entry
  // is looked up by id when its turn comes, so cancelling one that has not run yet still works.
  if (_next_frame.empty()) return;
  const std::uint64_t last = _next_frame.back().first;
  while (!_next_frame.empty() && _next_frame.front().first <= last) {
    std::function<void()> fn = std::move(_next_frame.front().second);
    _next_frame.erase(_next_frame.begin());
    if (fn) fn();
  }
}

void SceneTree::_process_pass(double dt) {
  // A snapshot in pre-order, by id, so that frees and moves during the pass are harmless. The scratch
  // vector is taken out while in use, in case process() somehow runs a nested pass.
  std::vector<ObjectId> order = std::move(_scratch_nodes);
  order.clear();
  std::vector<Node*> stack = std::move(_scratch_stack);
  stack.assign(1, _root.get());
  while (!stack.empty()) {
    Node* n = stack.back();
    stack.pop_back();
    order.push_back(n->get_instance_id());
    for (std::size_t i = n->_children.size(); i-- > 0;) stack.push_back(n->_children[i].get());
  }
  for (ObjectId id : order) {
    Node* n = live_node(id);
    if (!n || n->_tree != this || !n->_processing || n->_is_dying()) continue;
    n->process(dt);
  }
  _scratch_nodes = std::move(order);
  _scratch_stack = std::move(stack);
}

void SceneTree::_register_tweening(Node& node) {
  if (node._tween_list_of == this) return;
  node._tween_list_of = this;
  _tweening.push_back(node.get_instance_id());
}

void SceneTree::_step_tweens(double dt) {
  std::vector<ObjectId> ids = std::move(_scratch_ids);
  ids.assign(_tweening.begin(), _tweening.end());
  for (ObjectId id : ids) {
    auto* n = live_node(id);
    if (!n || n->_tree != this) continue;  // out of the tree: paused
    const std::size_t count = n->_tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
      n = live_node(id);  // a tween callback may have freed the node
      if (!n || n->_tree != this || i >= n->_tweens.size()) break;
      Tween& t = *n->_tweens[i];
      if (t.is_valid()) t._step(dt);
    }
    if (auto* live = live_node(id)) live->_release_finished_tweens();
  }
  // Forget nodes that died, left the tree or have no tween left; they register again when needed.
  _tweening.erase(std::remove_if(_tweening.begin(), _tweening.end(),
                                 [this](ObjectId id) {
                                   auto* n = live_node(id);
                                   if (!n) return true;
                                   if (n->_tree == this && !n->_tweens.empty()) return false;
                                   if (n->_tween_list_of == this) n->_tween_list_of = nullptr;
                                   return true;
                                 }),
                  _tweening.end());
  _scratch_ids = std::move(ids);
}

bool SceneTree::_flush_deferred() {
  if (_deferred.empty()) return false;
  std::vector<Deferred> calls = std::move(_deferred);
  _deferred.clear();
  for (Deferred& d : calls) {
    if (d.bound && !Object::is_alive(d.target)) continue;
    d.fn();
  }
  return true;
}

bool SceneTree::_free_queued() {
  if (_free_queue.empty()) return false;
  std::vector<ObjectId> ids = std::move(_free_queue);
  _free_queue.clear();
  for (ObjectId id : ids) {
    auto* n = live_node(id);
    if (!n) continue;  // freed already, with an ancestor
    Node* parent = n->get_parent();
    if (!parent) {
      log_error(TAG, "'", n->get_name(), "' was queued for deletion but has no parent to free it from; kept.");
      n->_queued = false;
      continue;
    }
    std::unique_ptr<Node> doomed = parent->remove_child(*n);
    if (!doomed) {
      n->_queued = false;
      continue;
    }
    doomed.reset();
  }
  return true;
}

void SceneTree::_queue_free(Node& node) { _free_queue.push_back(node.get_instance_id()); }

}  // namespace eng
