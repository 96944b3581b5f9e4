// The cells one step of a chain destroys, in the order they joined. It may name cells off the board
// (the rules skip them), empty cells and any kind of piece. A cell joins once and keeps its place.
#pragma once

#include "game/board/board.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vx {

class DestroySet {
public:
  DestroySet() { _cells.reserve(static_cast<std::size_t>(Board::CELL_COUNT)); }

  // Appends the cell; false if it was already in the set.
  bool add(Cell c);
  bool contains(Cell c) const;
  void remove(Cell c);

  std::size_t size() const { return _cells.size(); }
  bool empty() const { return _cells.empty(); }
  const std::vector<Cell>& cells() const { return _cells; }
  // The on-board cells as bits of Board::bit_of.
  std::uint64_t mask() const { return _mask; }

private:
  std::vector<Cell> _cells;
  std::uint64_t _mask = 0;
};

}  // namespace vx
