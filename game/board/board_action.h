// How an action asked of the board from outside a chain came out: done, or refused because a chain
// was running (the board changes only between chains, so a refused action changed nothing).
#pragma once

#include <cstdint>

namespace vx {

enum class ActionStatus : std::int8_t { DONE, BUSY };

// A hazard's outcome: how many pieces it changed (1 or 0 for the disruption).
struct HazardResult {
  ActionStatus status = ActionStatus::DONE;
  int placed = 0;

  bool refused() const { return status != ActionStatus::DONE; }
  bool operator==(const HazardResult&) const = default;
};

}  // namespace vx
