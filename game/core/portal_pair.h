// A portal joining the board's upper and lower half: the columns a and b trade pieces at the board's
// middle row. The campaign's stage table lists them and the board plays them; the order inside a pair
// does not matter.
#pragma once

namespace vx {

struct PortalPair {
  int a = 0;
  int b = 0;

  constexpr bool operator==(const PortalPair&) const = default;
};

}  // namespace vx
