// Wall-clock and monotonic time, behind an interface so that tests can set the time by hand.
// (Game timers run on eng::Clock; this is only for real dates and durations.)
#pragma once

namespace eng {

class SystemClock {
public:
  virtual ~SystemClock() = default;
  // Seconds since 1 January 1970 UTC, by the device clock.
  [[nodiscard]] virtual double unix_time() const = 0;
  // Seconds since an arbitrary start; never goes back.
  [[nodiscard]] virtual double monotonic_seconds() const = 0;
};

class RealSystemClock final : public SystemClock {
public:
  [[nodiscard]] double unix_time() const override;
  [[nodiscard]] double monotonic_seconds() const override;
};

// A clock that shows whatever the test sets.
class ManualSystemClock final : public SystemClock {
public:
  explicit ManualSystemClock(double unix_time = 0.0) : _unix(unix_time) {}

  void set_unix_time(double t) { _unix = t; }
  // Moves both clocks forward by dt seconds.
  void advance(double dt) {
    _unix += dt;
    _mono += dt;
  }

  [[nodiscard]] double unix_time() const override { return _unix; }
  [[nodiscard]] double monotonic_seconds() const override { return _mono; }

private:
  double _unix = 0.0;
  double _mono = 0.0;
};

}  // namespace eng
