// The device's clocks.
#include "engine/sys/system_clock.h"

#include <chrono>

namespace eng {

double RealSystemClock::unix_time() const {
  const auto d = std::chrono::system_clock::now().time_since_epoch();
  // The clock's ticks become seconds as a double, so the fraction survives: 1500 ms reads as 1.5.
  return std::chrono::duration<double>(d).count();
}

double RealSystemClock::monotonic_seconds() const {
  // steady_clock ignores changes to the device's date.
  const auto d = std::chrono::steady_clock::now().time_since_epoch();
  return std::chrono::duration<double>(d).count();
}

}  // namespace eng
