// Tween: a list of steps that animate values over time, created by Node::create_tween().
//
//   auto& t = node.create_tween();
//   t.set_trans(Trans::BACK).set_ease(Ease::OUT);
//   t.tween_property(&piece.scale, 1.2f, 0.15);          // step 1
//   t.parallel().tween_property(&piece.alpha, 0.f, 0.15); //   ... runs together with step 1
//   t.interval(0.1);                                      // step 2
//   t.callback([&] { piece.queue_free(); });              // step 3
//
// Steps run one after another; the tweeners of one step run together and the step ends when the
// last of them does. Time left over at the end of a step flows into the next one within the same
// frame, and zero-length tweeners (callbacks, zero durations) complete at once. set_loops(n)
// repeats all steps n times (0 = forever; a loop that takes no time runs once per frame).
// `finished` is emitted once, after the last loop; kill() stops the tween without it.
// The tree steps a tween each frame while its node is inside the tree (outside it, it pauses);
// the tween dies with its node. A tween starts counting on the frame it was created in.
#pragma once

#include "engine/core/easing.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace eng {

class Tween;

// One animated value (or an interval, or a callback) inside a tween. Setters return the tweener.
class Tweener {
  class Key {  // only a Tween makes tweeners
    friend class Tween;
    Key() = default;
  };
  enum class Kind { FLOAT_PTR, VEC2_PTR, FLOAT_METHOD, VEC2_METHOD, INTERVAL, CALLBACK };

public:
  Tweener(Key, Kind kind, double duration, Trans trans, Ease ease);

  // Waits this long (from the start of its step) before it begins.
  Tweener& set_delay(double seconds);
  Tweener& set_trans(Trans trans);
  Tweener& set_ease(Ease ease);
  // Start value instead of the current one (property tweeners and the getter form of tween_vec2).
  Tweener& from(float value);
  Tweener& from(Vec2 value);
  // Start from the value the target has when this tweener begins (the default for properties).
  Tweener& from_current();
  // The final value is an offset added to the start value.
  Tweener& as_relative();
  // Stops, without further writes, once `owner` of the animated value dies.
  Tweener& bind_to(const Object& owner);

private:
  friend class Tween;

  void _restart();
  // Advances by delta; true while still running. On return delta holds the time left unused.
  bool _step(double& delta);
  Vec2 _current() const;
  void _apply(Vec2 v);

  Kind _kind;
  double _duration = 0.0;
  double _delay = 0.0;
  double _elapsed = 0.0;
  Trans _trans;
  Ease _ease;
  Vec2 _from;
  Vec2 _to;
  Vec2 _start;  // the value interpolated from in this run
  Vec2 _end;
  float* _float_target = nullptr;
  Vec2* _vec2_target = nullptr;
  std::function<void(float)> _float_setter;
  std::function<void(Vec2)> _vec2_setter;
  std::function<Vec2()> _vec2_getter;
  std::function<void()> _callback;
  std::weak_ptr<const void> _owner;
  bool _bound = false;
  bool _has_from = false;
  bool _relative = false;
  bool _began = false;
  bool _finished = false;
};

class Tween final : public Object {
public:
  Signal<> finished;          // once, after the last step of the last loop
  Signal<int> step_finished;  // the index of the step that just ended
  Signal<int> loop_finished;  // loops done so far, for every loop but the last

  Tween();
  ~Tween() override;

  // --- tweeners: each starts a new step, or joins the previous one after parallel() ----------
  // Animates *target from its value when the step begins to `to`.
  Tweener& tween_property(float* target, float to, double duration);
  Tweener& tween_property(Vec2* target, Vec2 to, double duration);
  Tweener& tween_method(std::function<void(float)> setter, float from, float to, double duration);
  Tweener& tween_vec2(std::function<void(Vec2)> setter, Vec2 from, Vec2 to, double duration);
  // Starts from getter() when the step begins.
  Tweener& tween_vec2(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 to, double duration);
  Tweener& interval(double seconds);
  Tweener& callback(std::function<void()> fn);

  // --- settings -------------------------------------------------------------------------------
  Tween& parallel();                       // the next tweener joins the previous step
  Tween& chain();                          // the next tweener starts a new step (after set_parallel)
  Tween& set_parallel(bool parallel = true);  // every following tweener joins the previous step
  Tween& set_loops(int loops = 0);         // 0 = forever
  Tween& set_trans(Trans trans);           // for tweeners added after this
  Tween& set_ease(Ease ease);              // for tweeners added after this
  Tween& set_speed_scale(double scale);
  Tween& pause();
  Tween& play();
  void kill();

  // Steps the tween by dt without a tree (tests, tools). True while it runs.
  bool custom_step(double dt);

  // --- queries --------------------------------------------------------------------------------
  bool is_valid() const { return !_dead; }           // not finished, not killed
  bool is_running() const { return !_dead && !_paused; }
  int get_loops_done() const { return _loops_done; }
  double get_total_elapsed_time() const { return _total_time; }
  std::size_t get_step_count() const { return _step_count; }

private:
  friend class SceneTree;
  std::unique_ptr<Tweener> _make(Tweener::Kind kind, double duration) const;
  Tweener& _append(std::unique_ptr<Tweener> t);
  void _start_step(std::size_t step);
  bool _step(double dt);

  struct Entry {
    std::size_t step;
    std::unique_ptr<Tweener> tweener;
  };
  std::vector<Entry> _tweeners;  // in step order
  std::size_t _step_count = 0;
  std::size_t _current = 0;
  std::size_t _cursor = 0;       // first entry of the current step
  int _loops = 1;
  int _loops_done = 0;
  double _speed = 1.0;
  double _total_time = 0.0;
  Trans _trans = Trans::LINEAR;
  Ease _ease = Ease::IN_OUT;
  bool _join_next = false;
  bool _parallel_mode = false;
  bool _started = false;
  bool _paused = false;
  bool _dead = false;
};

}  // namespace eng
