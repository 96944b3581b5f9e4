// The board as a value: 8 × 8 cells of pieces, the portal pairs and the next piece id. It copies in a
// few hundred bytes, so the computer player and the tests can try moves on copies; the rules of the
// board are plain functions on it (board_setup.h, match_finder.h, board_gravity.h, board_moves.h,
// board_destruction.h).
//
// Cells: column x from 0 at the left, row y from 0 at the top, y growing downward. Storage and scan
// order are column by column from the left, top to bottom within a column:
//
//     x=0  x=1 ...
//     0    8        y=0
//     1    9        y=1
//     ...
//     7    15       y=7
#pragma once

#include "game/core/balance.h"
#include "game/core/portal_pair.h"
#include "game/board/fixed_list.h"
#include "game/board/piece.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace vx {

struct Cell {
  std::int16_t x = 0;
  std::int16_t y = 0;

  constexpr Cell() = default;
  constexpr Cell(int x_, int y_) : x(static_cast<std::int16_t>(x_)), y(static_cast<std::int16_t>(y_)) {}
  constexpr bool operator==(const Cell&) const = default;
};

class Board {
public:
  static constexpr int WIDTH = Balance::BOARD_WIDTH;
  static constexpr int HEIGHT = Balance::BOARD_HEIGHT;
  static constexpr int CELL_COUNT = WIDTH * HEIGHT;
  // Portals join the top half of one column to the bottom half of its partner at this row.
  static constexpr int SPLIT = HEIGHT / 2;
  static_assert(CELL_COUNT <= 64, "cell sets are 64-bit masks");

  Board();

  static constexpr bool in_bounds(int x, int y) { return x >= 0 && x < WIDTH && y >= 0 && y < HEIGHT; }
  static constexpr bool in_bounds(Cell c) { return in_bounds(c.x, c.y); }
  static constexpr int index_of(Cell c) { return c.x * HEIGHT + c.y; }
  static constexpr Cell cell_of(int index) { return {index / HEIGHT, index % HEIGHT}; }
  static constexpr std::uint64_t bit_of(Cell c) { return std::uint64_t{1} << index_of(c); }

  // The piece record of an on-board cell (an empty cell's record has id NO_PIECE). The cell must be on
  // the board; piece_at() is the checked form.
  const Piece& at(Cell c) const { return _cells[static_cast<std::size_t>(index_of(c))]; }
  Piece& at(Cell c) { return _cells[static_cast<std::size_t>(index_of(c))]; }
  // The piece record at a storage index 0..CELL_COUNT-1 (scan order); for loops over every cell.
  const Piece& at_index(int index) const { return _cells[static_cast<std::size_t>(index)]; }
  // The piece in the cell, or nullptr for an empty cell or one off the board.
  const Piece* piece_at(int x, int y) const;
  bool is_empty(Cell c) const { return at(c).is_empty(); }

  // The matching colour: -1 off the board, for an empty cell, a blocker, a rocket or a bomb; else the
  // piece's colour (rainbows, lightnings and covered pieces keep theirs). Every match rule reads this.
  int gem_at(int x, int y) const;

  // Puts a new piece with a fresh id into an empty on-board cell and returns it.
  Piece& create_piece(Cell c, int gem, Special special);
  // Empties the cell; answers the piece that stood there.
  Piece remove_piece(Cell c);
  // Moves the piece of `from` into the empty cell `to`.
  void move_piece(Cell from, Cell to);
  // Exchanges two cells' pieces, keeping each piece's grid_x and grid_y equal to its cell.
  void swap_pieces(Cell a, Cell b);
  // Empties every cell; ids keep counting so a view never mistakes a new piece for an old one.
  void clear();

  // Clearable obstacles (ice, crates, stones, slime), slime, and chests on the whole grid.
  int count_obstacles() const;
  int count_slime() const;
  int count_treasures() const;

  // Stores the portal pairs. Pairs naming a column off the board or one already paired are dropped.
  void set_portals(const std::vector<PortalPair>& pairs);
  std::vector<PortalPair> portal_pairs() const { return {_pairs.begin(), _pairs.end()}; }
  // The other column of the column's portal pair, or the column itself.
  int partner_of(int column) const { return _partner[static_cast<std::size_t>(column)]; }

  PieceId next_id() const { return _next_id; }

  bool operator==(const Board&) const = default;

private:
  std::array<Piece, CELL_COUNT> _cells{};
  std::array<std::int8_t, WIDTH> _partner{};
  FixedList<PortalPair, WIDTH / 2> _pairs;  // a fixed list keeps the board a flat value to copy
  PieceId _next_id = 1;
};

}  // namespace vx
