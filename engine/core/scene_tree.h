// SceneTree: the root node, the frame loop and the queues that run between frames.
//
// frame(dt) runs, in this order and nowhere else:
//   1. advance the clock by dt, if the tree drives it (ClockDrive::BY_TREE): due timers fire and
//      tasks waiting on them resume
//   2. next-frame callbacks and tasks awaiting eng::next_frame(), those queued before this step
//   3. process(dt) on every node inside the tree, parent before children, in child order; nodes
//      added during the pass wait for the next frame; nodes freed or queued for deletion (themselves or
//      through an ancestor) and nodes with processing off are skipped
//   4. step the tweens of nodes inside the tree by dt
//   5. deferred calls, including those queued by deferred calls, until none is left
//   6. free the nodes queued by queue_free() (then 5 and 6 again while either queue has work)
// frame_count() counts frame() calls and is already raised during step 1.
#pragma once

#include "engine/core/clock.h"
#include "engine/core/node.h"
#include "engine/core/object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace eng {

enum class ClockDrive {
  EXTERNAL,  // someone else advances the clock (a test, or a clock that is not manual)
  BY_TREE,   // frame(dt) advances it by dt first
};

class SceneTree {
public:
  // Guards against queues that refill themselves forever within one frame.
  static constexpr int FLUSH_PASS_CAP = 1000;

  explicit SceneTree(Clock& clock);
  SceneTree(ManualClock& clock, ClockDrive drive);
  ~SceneTree();
  SceneTree(const SceneTree&) = delete;
  SceneTree& operator=(const SceneTree&) = delete;

  // One frame of dt seconds, in the order above. Not reentrant.
  void frame(double dt);

  // Runs fn at step 5 of this frame (or of the next one, if called after step 5).
  void call_deferred(std::function<void()> fn);
  // Same, skipped if `target` is destroyed before then.
  void call_deferred(const Object& target, std::function<void()> fn);
  // Runs fn at step 2 of the next frame. Returns an id for cancel_next_frame().
  std::uint64_t call_next_frame(std::function<void()> fn);
  bool cancel_next_frame(std::uint64_t id);

  // Asks the main loop to stop after this frame.
  void quit(int exit_code = 0) {
    _quit_requested = true;
    _exit_code = exit_code;
  }

  Node& get_root() { return *_root; }
  const Node& get_root() const { return *_root; }
  Clock& get_clock() const { return _clock; }
  bool is_clock_driven() const { return _driven != nullptr; }
  std::uint64_t frame_count() const { return _frame_count; }
  bool is_in_frame() const { return _in_frame; }
  bool is_quit_requested() const { return _quit_requested; }
  int get_exit_code() const { return _exit_code; }

private:
  friend class Node;

  struct Deferred {
    ObjectId target;
    bool bound = false;
    std::function<void()> fn;
  };

  void _queue_free(Node& node);
  void _register_tweening(Node& node);
  void _run_next_frame_callbacks();
  void _process_pass(double dt);
  void _step_tweens(double dt);
  bool _flush_deferred();
  bool _free_queued();

  Clock& _clock;
  ManualClock* _driven = nullptr;
  std::unique_ptr<Node> _root;
  std::vector<std::pair<std::uint64_t, std::function<void()>>> _next_frame;
  std::uint64_t _next_frame_id = 1;
  std::vector<Deferred> _deferred;
  std::vector<ObjectId> _free_queue;
  std::vector<ObjectId> _tweening;  // nodes that own tweens
  std::vector<ObjectId> _scratch_nodes;
  std::vector<Node*> _scratch_stack;
  std::vector<ObjectId> _scratch_ids;
  std::uint64_t _frame_count = 0;
  int _exit_code = 0;
  bool _quit_requested = false;
  bool _in_frame = false;
};

}  // namespace eng
