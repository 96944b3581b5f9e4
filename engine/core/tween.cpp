// Tween and Tweener: stepping steps, carrying leftover time, loops.
#include "engine/core/tween.h"

#include "engine/core/log.h"

#include <algorithm>
#include <utility>

namespace eng {

namespace {
// Advances a tween by a slice of time and writes the interpolated values. Builder calls append
// tweeners tagged with a step number, which parallel tweeners share. Tween::_step offers the
// scaled time to each tweener of the current step, which writes its value and gives back what it
// did not use; the smallest remainder flows on to the next step or loop. Setters, callbacks and
// signal slots can free or kill the tween midway, so liveness is tested before the tween is
// touched again.
constexpr const char* TAG = "[Tween]";
}  // namespace

// --- Tweener ----------------------------------------------------------------------------------

Tweener::Tweener(Key, Kind kind, double duration, Trans trans, Ease ease)
    : _kind(kind), _duration(std::max(0.0, duration)), _trans(trans), _ease(ease) {}

Tweener& Tweener::set_delay(double seconds) {
  _delay = std::max(0.0, seconds);
  return *this;
}
Tweener& Tweener::set_trans(Trans trans) {
  _trans = trans;
  return *this;
}
Tweener& Tweener::set_ease(Ease ease) {
  _ease = ease;
  return *this;
}
// A Vec2 kind takes the value in both components, so from(0.5f) starts a scale at (0.5, 0.5).
Tweener& Tweener::from(float value) {
  const bool is_float = _kind == Kind::FLOAT_PTR || _kind == Kind::FLOAT_METHOD;
  _from = is_float ? Vec2{value, 0.0f} : Vec2{value, value};
  _has_from = true;
  return *this;
}
Tweener& Tweener::from(Vec2 value) {
  _from = value;
  _has_from = true;
  return *this;
}
Tweener& Tweener::from_current() {
  // Method tweeners without a getter have no current value: they keep their start value.
  if (_kind == Kind::FLOAT_PTR || _kind == Kind::VEC2_PTR || _vec2_getter) _has_from = false;
  return *this;
}
Tweener& Tweener::as_relative() {
  _relative = true;
  return *this;
}
// `_bound` is kept apart from the token because a default weak_ptr also reports expired(): without
// the flag, an unbound tweener would stop at its first step.
Tweener& Tweener::bind_to(const Object& owner) {
  _owner = owner.life_token();
  _bound = true;
  return *this;
}

// Rewinds progress but keeps the settings, so start and end are worked out anew in each run. A
// relative tweener without from() therefore accumulates: +10 on a value of 0, looped three times,
// ends at 30.
void Tweener::_restart() {
  _elapsed = 0.0;
  _began = false;
  _finished = false;
}

// Floats travel in x with y at 0, so the same Vec2 interpolation serves both value types.
Vec2 Tweener::_current() const {
  switch (_kind) {
    case Kind::FLOAT_PTR: return _float_target ? Vec2{*_float_target, 0.0f} : _from;
    case Kind::VEC2_PTR: return _vec2_target ? *_vec2_target : _from;
    case Kind::VEC2_METHOD: return _vec2_getter ? _vec2_getter() : _from;
    default: return _from;
  }
}

void Tweener::_apply(Vec2 v) {
  // The user's setter is the last thing touched: it may free the tween.
  switch (_kind) {
    case Kind::FLOAT_PTR:
      if (_float_target) *_float_target = v.x;
      break;
    case Kind::VEC2_PTR:
      if (_vec2_target) *_vec2_target = v;
      break;
    case Kind::FLOAT_METHOD:
      if (_float_setter) _float_setter(v.x);
      break;
    case Kind::VEC2_METHOD:
      if (_vec2_setter) _vec2_setter(v);
      break;
    default: break;
  }
}

// With a delay of 0.1 and a duration of 0.2, a delta of 0.35 comes back as 0.15. A tweener that
// finished earlier, or whose owner died, leaves delta untouched and so does not shorten what its
// step passes on.
bool Tweener::_step(double& delta) {
  if (_finished) return false;
  if (_bound && _owner.expired()) {
    _finished = true;
    return false;
  }
  _elapsed += delta;
  if (_elapsed < _delay) {
    delta = 0.0;
    return true;
  }
  const double active = _elapsed - _delay;
  if (!_began) {
    _began = true;
    if (_kind == Kind::CALLBACK) {
      _finished = true;
      // Written before the call, as no member may be touched once the callback has run.
      delta = active;
      std::function<void()> fn = _callback;  // a copy: the callback may free this tween
      if (fn) fn();
      return false;
    }
    if (_kind != Kind::INTERVAL) {
      // Read once the delay is over, not when the step starts, so changes made to the target
      // during the delay count.
      _start = _has_from ? _from : _current();
      _end = _relative ? _start + _to : _to;
    }
  }
  if (active < _duration) {
    delta = 0.0;
    if (_kind != Kind::INTERVAL) {
      const float k = ease(_trans, _ease, static_cast<float>(active / _duration));
      _apply(Vec2::lerp(_start, _end, k));
    }
    return true;
  }
  // Done, also for a zero duration: the final value exactly, no division.
  _finished = true;
  delta = active - _duration;
  if (_kind != Kind::INTERVAL) _apply(_end);
  return false;
}

// --- Tween ------------------------------------------------------------------------------------

Tween::Tween() = default;
Tween::~Tween() = default;

std::unique_ptr<Tweener> Tween::_make(Tweener::Kind kind, double duration) const {
  return std::make_unique<Tweener>(Tweener::Key{}, kind, duration, _trans, _ease);
}

// A, parallel() B, then C get steps 0, 0 and 1. parallel() before the first tweener has nothing to
// join, so that one still opens step 0. Step numbers never decrease, which _start_step() relies
// on. The returned reference survives growth of the vector because each tweener has its own heap
// allocation.
Tweener& Tween::_append(std::unique_ptr<Tweener> t) {
  const bool join = (_join_next || _parallel_mode) && _step_count > 0;
  _join_next = false;
  const std::size_t step = join ? _step_count - 1 : _step_count++;
  _tweeners.push_back({step, std::move(t)});
  return *_tweeners.back().tweener;
}

Tweener& Tween::tween_property(float* target, float to, double duration) {
  // The tweener is appended all the same and takes up its duration, so later steps keep their
  // timing.
  if (!target) log_error(TAG, "tween_property() with a null target; it animates nothing.");
  auto t = _make(Tweener::Kind::FLOAT_PTR, duration);
  t->_float_target = target;
  t->_to = {to, 0.0f};
  return _append(std::move(t));
}

Tweener& Tween::tween_property(Vec2* target, Vec2 to, double duration) {
  if (!target) log_error(TAG, "tween_property() with a null target; it animates nothing.");
  auto t = _make(Tweener::Kind::VEC2_PTR, duration);
  t->_vec2_target = target;
  t->_to = to;
  return _append(std::move(t));
}

Tweener& Tween::tween_method(std::function<void(float)> setter, float from, float to, double duration) {
  auto t = _make(Tweener::Kind::FLOAT_METHOD, duration);
  t->_float_setter = std::move(setter);
  t->_from = {from, 0.0f};
  t->_has_from = true;
  t->_to = {to, 0.0f};
  return _append(std::move(t));
}

Tweener& Tween::tween_vec2(std::function<void(Vec2)> setter, Vec2 from, Vec2 to, double duration) {
  auto t = _make(Tweener::Kind::VEC2_METHOD, duration);
  t->_vec2_setter = std::move(setter);
  t->_from = from;
  t->_has_from = true;
  t->_to = to;
  return _append(std::move(t));
}

Tweener& Tween::tween_vec2(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 to,
                           double duration) {
  auto t = _make(Tweener::Kind::VEC2_METHOD, duration);
  t->_vec2_getter = std::move(getter);
  t->_vec2_setter = std::move(setter);
  t->_to = to;
  return _append(std::move(t));
}

Tweener& Tween::interval(double seconds) {
  return _append(_make(Tweener::Kind::INTERVAL, seconds));
}

Tweener& Tween::callback(std::function<void()> fn) {
  auto t = _make(Tweener::Kind::CALLBACK, 0.0);
  t->_callback = std::move(fn);
  return _append(std::move(t));
}

Tween& Tween::parallel() {
  _join_next = true;
  return *this;
}
Tween& Tween::chain() {
  _join_next = false;
  _parallel_mode = false;
  return *this;
}
Tween& Tween::set_parallel(bool parallel) {
  _parallel_mode = parallel;
  return *this;
}
// A negative count becomes 0 and so loops forever.
Tween& Tween::set_loops(int loops) {
  _loops = std::max(0, loops);
  return *this;
}
Tween& Tween::set_trans(Trans trans) {
  _trans = trans;
  return *this;
}
Tween& Tween::set_ease(Ease ease) {
  _ease = ease;
  return *this;
}
// At scale 0 timed tweeners stand still, but zero-length ones still complete.
Tween& Tween::set_speed_scale(double scale) {
  _speed = std::max(0.0, scale);
  return *this;
}
Tween& Tween::pause() {
  _paused = true;
  return *this;
}
Tween& Tween::play() {
  _paused = false;
  return *this;
}
// Sets a flag that _step() tests after each tweener and signal, so a kill from a callback also
// skips the rest of the current step.
void Tween::kill() { _dead = true; }

bool Tween::custom_step(double dt) { return _step(dt); }

void Tween::_start_step(std::size_t step) {
  _cursor = 0;
  while (_cursor < _tweeners.size() && _tweeners[_cursor].step < step) ++_cursor;
  for (std::size_t i = _cursor; i < _tweeners.size() && _tweeners[i].step == step; ++i)
    _tweeners[i].tweener->_restart();
}

bool Tween::_step(double dt) {
  if (_dead) return false;
  if (_paused) return true;
  if (_tweeners.empty()) {
    log_error(TAG, "a tween without tweeners was stepped; killed. Add tweeners right after create_tween().");
    _dead = true;
    return false;
  }
  // Copied to the stack because `this` may be gone after user code; the id is checked before
  // `_dead` is read.
  const ObjectId self = get_instance_id();
  if (!_started) {
    _started = true;
    _current = 0;
    _loops_done = 0;
    _start_step(0);
  }
  double rem = std::max(0.0, dt) * _speed;
  _total_time += rem;
  double loop_mark = rem;
  for (;;) {
    bool active = false;
    double left = rem;
    // Indexed rather than iterated, since a callback may append tweeners and reallocate the
    // vector.
    for (std::size_t i = _cursor; i < _tweeners.size() && _tweeners[i].step == _current; ++i) {
      double d = rem;
      const bool running = _tweeners[i].tweener->_step(d);
      if (!Object::is_alive(self) || _dead) return false;  // freed or killed by a callback
      active = active || running;
      // The slowest tweener decides: with 0.25 offered, parallel durations of 0.1 and 0.2 leave
      // 0.15 and 0.05, and the next step gets 0.05.
      left = std::min(left, d);
    }
    rem = left;
    if (active) return true;

    step_finished.emit(static_cast<int>(_current));
    if (!Object::is_alive(self) || _dead) return false;
    if (++_current < _step_count) {
      _start_step(_current);
      continue;
    }
    ++_loops_done;
    if (_loops > 0 && _loops_done >= _loops) {
      // Set before the emit so slots already see is_valid() as false; afterwards the tween may be
      // freed, so nothing of it is read.
      _dead = true;
      finished.emit();
      return false;
    }
    loop_finished.emit(_loops_done);
    if (!Object::is_alive(self) || _dead) return false;
    _current = 0;
    _start_step(0);
    // An endless tween whose loop took no time would spin here forever: one loop per frame.
    if (_loops == 0 && rem >= loop_mark) return true;
    // A 0.1 loop stepped by 0.25 goes from 0.25 to 0.15 to 0.05 left, then stays halfway through
    // its third run.
    loop_mark = rem;
  }
}

}  // namespace eng
