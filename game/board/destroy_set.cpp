// The ordered destroy set.
#include "game/board/destroy_set.h"

#include <algorithm>

namespace vx {

// Keeps the cells in a vector for their order and mirrors the on-board ones in a bit mask, which
// answers contains without a search; add and remove update both together.
bool DestroySet::contains(Cell c) const {
  if (Board::in_bounds(c)) return (_mask & Board::bit_of(c)) != 0;
  return std::find(_cells.begin(), _cells.end(), c) != _cells.end();
}

bool DestroySet::add(Cell c) {
  if (contains(c)) return false;
  if (Board::in_bounds(c)) _mask |= Board::bit_of(c);
  _cells.push_back(c);
  return true;
}

void DestroySet::remove(Cell c) {
  if (!contains(c)) return;
  if (Board::in_bounds(c)) _mask &= ~Board::bit_of(c);
  _cells.erase(std::find(_cells.begin(), _cells.end(), c));
}

}  // namespace vx
