// The manual and the instant clock.
#include "engine/core/clock.h"

#include "engine/core/log.h"

#include <algorithm>

namespace eng {

// Runs timer functions in a fixed order, either as time is moved by hand or at once. ManualClock
// keeps two maps in step: _queue, sorted by deadline and then id, yields the next timer, and
// _deadline_of gives cancel() the deadline it needs to rebuild the key. advance() and
// run_until_idle() both fire through _fire_next_due() and refuse to nest by way of _advancing.
// InstantClock has a plain queue that its outermost call_after() drains.
TimerId ManualClock::call_after(double seconds, std::function<void()> fn) {
  const TimerId id = _next_id++;
  const double deadline = _now + std::max(0.0, seconds);
  _queue.emplace(Key{deadline, id}, std::move(fn));
  _deadline_of.emplace(id, deadline);
  return id;
}

bool ManualClock::cancel(TimerId id) {
  auto it = _deadline_of.find(id);
  if (it == _deadline_of.end()) return false;
  _queue.erase(Key{it->second, id});
  _deadline_of.erase(it);
  return true;
}

bool ManualClock::_fire_next_due(double until) {
  if (_queue.empty()) return false;
  auto first = _queue.begin();
  if (first->first.first > until + TIME_EPSILON) return false;
  const double deadline = first->first.first;
  // The function is moved out and its entries erased before it runs, so it can schedule and cancel
  // freely; cancelling its own id returns false.
  std::function<void()> fn = std::move(first->second);
  _deadline_of.erase(first->first.second);
  _queue.erase(first);
  _now = std::max(_now, deadline);
  if (fn) fn();
  return true;
}

void ManualClock::advance(double dt) {
  if (_advancing) {
    static LogOnce once;
    once.error("[ManualClock]", "advance() called from a timer function; ignored. Schedule a timer instead.");
    return;
  }
  _advancing = true;
  const double target = _now + std::max(0.0, dt);
  while (_fire_next_due(target)) {
  }
  // A timer within TIME_EPSILON past the target may have moved _now beyond it; the max keeps time
  // from stepping back.
  _now = std::max(_now, target);
  _advancing = false;
}

bool ManualClock::run_until_idle(std::size_t max_timers) {
  if (_advancing) {
    log_error("[ManualClock]", "run_until_idle() called from a timer function; ignored.");
    return false;
  }
  _advancing = true;
  std::size_t fired = 0;
  while (!_queue.empty()) {
    if (fired >= max_timers) {
      log_error("[ManualClock]", "run_until_idle() stopped after ", fired, " timers; ", _queue.size(),
                " still pending (timers that keep scheduling timers?)");
      _advancing = false;
      return false;
    }
    // Passing the first deadline as the limit makes that timer due, so each pass fires exactly
    // one.
    _fire_next_due(_queue.begin()->first.first);
    ++fired;
  }
  _advancing = false;
  return true;
}

std::optional<double> ManualClock::next_deadline() const {
  if (_queue.empty()) return std::nullopt;
  return _queue.begin()->first.first;
}

TimerId InstantClock::call_after(double /*seconds*/, std::function<void()> fn) {
  const TimerId id = _next_id++;
  _queue.emplace_back(id, std::move(fn));
  if (_draining) return id;
  // The outermost call: run this function and everything it schedules, one after another.
  _draining = true;
  while (!_queue.empty()) {
    // Taken off the queue before the call, because the function may append to _queue or cancel
    // from it.
    std::function<void()> next = std::move(_queue.front().second);
    _queue.pop_front();
    if (next) next();
  }
  _draining = false;
  return id;
}

bool InstantClock::cancel(TimerId id) {
  auto it = std::find_if(_queue.begin(), _queue.end(), [id](const auto& e) { return e.first == id; });
  if (it == _queue.end()) return false;
  _queue.erase(it);
  return true;
}

}  // namespace eng
