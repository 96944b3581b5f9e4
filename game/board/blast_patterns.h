// The cell patterns that blasts are made of, shared by the two-special combos, the boosters, the hero
// abilities and the hazards: whole rows and columns, squares clipped to the board, every cell of some
// colours, the colours the board shows most, random cells, and the bursts those rules start.
#pragma once

#include "game/board/board.h"
#include "game/board/board_presenter.h"
#include "game/board/board_rng.h"
#include "game/board/destroy_set.h"
#include "game/board/fixed_list.h"

namespace vx {

using CellList = FixedList<Cell, Board::CELL_COUNT>;
using GemList = FixedList<int, PieceTypes::GEM_COUNT>;

// A particle burst at a cell: colour, particles (fewer in low graphics) and speed.
struct BurstStyle {
  RgbColor colour;
  int count = 0;
  int low_count = 0;
  float speed = 0.0f;
};

void spawn_burst(BoardPresenter& cues, Cell at, const BurstStyle& style, bool low_graphics = false);

// A whole row (columns 0 to 7) or column (rows 0 to 7); an index off the board adds nothing.
void add_row(DestroySet& set, int y);
void add_column(DestroySet& set, int x);
// The square of side 2r + 1 around the centre, column by column, clipped to the board.
void add_area(DestroySet& set, Cell centre, int radius);
// In scan order, every cell whose matching colour is one of `colours` and is not yet in the set.
// Answers the cells it added (the bolt targets of a lightning).
CellList add_colours(const Board& board, DestroySet& set, const GemList& colours);

// The first n colours by the number of cells that show them, most first, the lower colour first at
// equal counts; colours no cell shows are left out.
GemList top_gems(const Board& board, int n);
// In scan order, every cell holding ice, a crate, a stone or slime.
CellList clearable_obstacle_cells(const Board& board);
// In scan order, every piece that is no blocker and has no special; covered pieces too.
CellList plain_or_covered_cells(const Board& board);
// A column draw, then a row draw.
Cell random_cell(BoardRng& rng);

}  // namespace vx
