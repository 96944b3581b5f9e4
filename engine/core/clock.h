// Time for timed sequences. One interface, three clocks:
//
//   ManualClock   time moves only when advance() is called: tests, and the engine's own clock, which
//                 the main loop (SceneTree::frame) advances by each frame's dt.
//   InstantClock  simulations: time stands still and every wait completes at once.
//
// Timers with equal deadlines fire in creation order. A timer function may schedule and cancel
// timers, including on the same clock. call_after never runs its function before it returns, except
// on an instant clock (is_instant()), which runs it at once; code that must know the id before the
// function runs (the wait awaitable) checks is_instant() first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <utility>

namespace eng {

using TimerId = std::uint64_t;
inline constexpr TimerId NO_TIMER = 0;

class Clock {
public:
  virtual ~Clock() = default;

  // Seconds since the clock started.
  virtual double now() const = 0;
  // Runs `fn` once, `seconds` from now (negative counts as zero). Returns an id for cancel().
  virtual TimerId call_after(double seconds, std::function<void()> fn) = 0;
  // True if a pending timer was removed; false if it already fired, was cancelled or never existed.
  virtual bool cancel(TimerId id) = 0;
  // True for a clock on which every wait completes at once.
  virtual bool is_instant() const = 0;
};

class ManualClock : public Clock {
public:
  // run_until_idle() gives up after this many timers, in case timers keep scheduling timers forever.
  static constexpr std::size_t IDLE_TIMER_CAP = 1'000'000;
  // A deadline this close past the target of advance() still fires: frame times summed in floating
  // point (30 × 1/60) must reach a 0.5 s timer on the frame they should.
  static constexpr double TIME_EPSILON = 1e-9;

  explicit ManualClock(double start = 0.0) : _now(start) {}

  double now() const override { return _now; }
  TimerId call_after(double seconds, std::function<void()> fn) override;
  bool cancel(TimerId id) override;
  bool is_instant() const override { return false; }

  // Moves time forward by dt, firing every timer due by then in deadline order (equal deadlines in
  // creation order). While a timer runs, now() is its deadline. Timers scheduled by those timers that
  // fall due within the same advance fire too. advance(0) fires timers due now.
  void advance(double dt);
  // Advances to each next deadline until no timer is left. False if it stopped at the cap.
  bool run_until_idle(std::size_t max_timers = IDLE_TIMER_CAP);

  std::size_t pending_count() const { return _queue.size(); }
  std::optional<double> next_deadline() const;

private:
  using Key = std::pair<double, TimerId>;  // deadline, then creation order
  bool _fire_next_due(double until);

  double _now = 0.0;
  TimerId _next_id = 1;
  bool _advancing = false;
  std::map<Key, std::function<void()>> _queue;
  std::map<TimerId, double> _deadline_of;
};

// The engine's clock: a ManualClock that the main loop advances by each frame's dt.
using EngineClock = ManualClock;

// Time stands still (now() never changes) and every wait completes at once.
//
// call_after(seconds, fn) ignores `seconds`. Called from outside any of this clock's timer functions,
// it runs `fn` before returning, and then everything `fn` scheduled on this clock, in scheduling
// order, until nothing is left; the id it returns is already spent. Called from inside a timer
// function, it only queues `fn`, which the outermost call runs after the current function returns.
// So a chain of a million timers, each scheduling the next, runs at a constant stack depth.
// cancel() removes a queued function. eng::wait() on this clock does not suspend at all.
class InstantClock : public Clock {
public:
  explicit InstantClock(double start = 0.0) : _now(start) {}

  double now() const override { return _now; }
  TimerId call_after(double seconds, std::function<void()> fn) override;
  bool cancel(TimerId id) override;
  bool is_instant() const override { return true; }

  // Functions queued and not yet run (non-zero only while a timer function runs).
  std::size_t pending_count() const { return _queue.size(); }

private:
  double _now = 0.0;
  TimerId _next_id = 1;
  bool _draining = false;
  std::deque<std::pair<TimerId, std::function<void()>>> _queue;
};

}  // namespace eng
