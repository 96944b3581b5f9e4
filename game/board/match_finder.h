// Finding match groups: runs of three or more in rows and columns, 2 × 2 squares, and runs that
// cross merged into one group; and which special each group leaves, where and in which colour.
// Reads the board only through its matching colours and changes nothing.
#pragma once

#include "game/board/board.h"
#include "game/board/fixed_list.h"

#include <cstdint>

namespace vx {

enum class MatchDir : std::int8_t { H, V };  // headed by a row run (and every square), or a column run
enum class MatchShape : std::int8_t { LINE, T, SQUARE };  // T: runs that cross, whatever the figure

struct MatchGroup {
  // Ordered: rows from the right end, columns from the lowest cell, then absorbed runs' other cells.
  // The order picks the cell the special goes on.
  FixedList<Cell, Board::CELL_COUNT> cells;
  int count = 0;
  MatchDir dir = MatchDir::H;
  MatchShape shape = MatchShape::LINE;
  int line_count = 0;     // the longest run in the group; 4 for a square
  std::uint64_t mask = 0;  // the group's cells as bits of Board::bit_of

  // RAINBOW, LIGHTNING, BOMB, a rocket along the run, or NONE for a line of three.
  Special special() const;
  // The cell the special goes on: index count / 2 of the list.
  Cell anchor() const { return cells[static_cast<std::size_t>(count / 2)]; }
};

// At most two runs per row and per column, and the squares that runs leave alone.
using MatchList = FixedList<MatchGroup, 4 * Board::WIDTH + 2 * Board::HEIGHT>;

// Every match group on the board: groups headed by row runs (top row first), column runs that no row
// run absorbed, then squares.
MatchList find_all_matches(const Board& board);

// The matching colour of every cell, in storage order (-1 where nothing matches). The move tests swap
// entries of this instead of pieces.
using ColourGrid = std::array<std::int8_t, Board::CELL_COUNT>;
ColourGrid matching_colours(const Board& board);

// Whether find_all_matches would find anything: a run of three or a square anywhere.
bool has_any_match(const ColourGrid& colours);
bool has_any_match(const Board& board);

// Whether the cell lies on a row or a column run of three or more of its matching colour.
bool has_match_at(const ColourGrid& colours, Cell c);

}  // namespace vx
