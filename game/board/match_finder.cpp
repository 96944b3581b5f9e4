// Match finding. Sections: runs, squares, merging, the special of a group, the quick tests.
#include "game/board/match_finder.h"

#include <array>
#include <bit>

namespace vx {

namespace {

using Run = MatchGroup;  // a run or a square before merging
using RunList = MatchList;

constexpr int MIN_RUN = 3;

// One bit per cell (Board::bit_of) for each colour. In storage order the cell to the right is 8 bits
// up and the cell below is 1 bit up, so a shifted mask lines every cell up with a neighbour: a row run
// of three starts where m, m >> 8 and m >> 16 meet; a column run where m, m >> 1 and m >> 2 meet
// within a column.
static_assert(Board::HEIGHT == 8 && Board::WIDTH == 8, "the masks assume one byte per column");
constexpr std::uint64_t ROWS_0_TO_5 = 0x3F3F3F3F3F3F3F3Full;  // cells with two more below in the column
constexpr std::uint64_t ROWS_0_TO_6 = 0x7F7F7F7F7F7F7F7Full;  // cells with one more below

// Slot 0 gathers the cells without a colour, slots 1 to 6 the cells of each colour: no branch per cell.
using ColourSlots = std::array<std::uint64_t, PieceTypes::GEM_COUNT + 1>;

void add_to_slot(ColourSlots& slots, int colour, int index) {
  const auto slot = static_cast<unsigned>(colour + 1);
  slots[slot <= PieceTypes::GEM_COUNT ? slot : 0] |= std::uint64_t{1} << index;
}

// Where three of a kind start: the left end of a row run, the top of a column run, the top-left
// corner of a square; all colours together.
struct MatchStarts {
  std::uint64_t row_runs = 0;
  std::uint64_t column_runs = 0;
  std::uint64_t squares = 0;
  bool any() const { return (row_runs | column_runs | squares) != 0; }
};

MatchStarts match_starts(const ColourSlots& slots) {
  MatchStarts s;
  for (std::size_t c = 1; c < slots.size(); ++c) {
    const std::uint64_t m = slots[c];
    s.row_runs |= m & (m >> 8) & (m >> 16);
    s.column_runs |= m & (m >> 1) & (m >> 2) & ROWS_0_TO_5;
    s.squares |= m & (m >> 1) & (m >> 8) & (m >> 9) & ROWS_0_TO_6;
  }
  return s;
}

constexpr std::uint64_t ROW_0 = 0x0101010101010101ull;  // row 0 of every column
constexpr std::uint64_t COLUMN_0 = 0xFFull;            // every row of column 0

// Whether the line (a row for H, a column for V) holds the start of a run.
bool line_has_run(const MatchStarts& s, MatchDir dir, int line) {
  if (dir == MatchDir::H) return ((s.row_runs >> line) & ROW_0) != 0;
  return ((s.column_runs >> (line * Board::HEIGHT)) & COLUMN_0) != 0;
}

MatchStarts match_starts(const ColourGrid& colours) {
  ColourSlots slots{};
  for (int i = 0; i < Board::CELL_COUNT; ++i) add_to_slot(slots, colours[static_cast<std::size_t>(i)], i);
  return match_starts(slots);
}

// The matching colour of a piece: Board::gem_at without its bounds test.
int matching_colour(const Piece& p) {
  return p.is_empty() || p.is_blocker() || p.is_free_special() ? PieceTypes::NO_GEM : p.gem;
}

// The matching colours and where matches start, in one pass over the board.
struct BoardScan {
  ColourGrid colours;
  MatchStarts starts;
};

BoardScan scan_board(const Board& board) {
  BoardScan scan;
  ColourSlots slots{};
  for (int i = 0; i < Board::CELL_COUNT; ++i) {
    const int c = matching_colour(board.at_index(i));
    scan.colours[static_cast<std::size_t>(i)] = static_cast<std::int8_t>(c);
    add_to_slot(slots, c, i);
  }
  scan.starts = match_starts(slots);
  return scan;
}

int colour_at(const ColourGrid& colours, int x, int y) {
  return colours[static_cast<std::size_t>(Board::index_of({x, y}))];
}

Run make_run(MatchDir dir, MatchShape shape) {
  Run r;
  r.dir = dir;
  r.shape = shape;
  return r;
}

void add_cell(Run& r, Cell c) {
  r.cells.push_back(c);
  r.mask |= Board::bit_of(c);
  r.count = static_cast<int>(r.cells.size());
}

// --- Runs -------------------------------------------------------------------------------------
// Rows from the top, each walked from the left; columns from the left, each walked from the top. A
// run is listed from where the walk left it back to where it began: rows from their right end,
// columns from their lowest cell.
Cell along(MatchDir dir, int line, int pos) { return dir == MatchDir::H ? Cell{pos, line} : Cell{line, pos}; }

void add_run(RunList& out, MatchDir dir, int line, int end_pos, int length) {
  Run r = make_run(dir, MatchShape::LINE);
  for (int pos = end_pos; pos > end_pos - length; --pos) add_cell(r, along(dir, line, pos));
  r.line_count = length;
  out.push_back(r);
}

void find_runs(const ColourGrid& colours, const MatchStarts& starts, MatchDir dir, RunList& out) {
  const int lines = dir == MatchDir::H ? Board::HEIGHT : Board::WIDTH;
  const int positions = dir == MatchDir::H ? Board::WIDTH : Board::HEIGHT;
  for (int line = 0; line < lines; ++line) {
    if (!line_has_run(starts, dir, line)) continue;
    int length = 0;
    int prev = PieceTypes::NO_GEM;
    for (int pos = 0; pos < positions; ++pos) {
      const Cell c = along(dir, line, pos);
      const int colour = colour_at(colours, c.x, c.y);
      if (colour != PieceTypes::NO_GEM && colour == prev) {
        ++length;
      } else {
        if (length >= MIN_RUN) add_run(out, dir, line, pos - 1, length);
        length = colour != PieceTypes::NO_GEM ? 1 : 0;
      }
      prev = colour;
    }
    if (length >= MIN_RUN) add_run(out, dir, line, positions - 1, length);
  }
}

// --- Squares ----------------------------------------------------------------------------------
// Corners column by column, each from the top; a square that overlaps an earlier one is skipped, and
// one that touches any run gives way to it.
void find_squares(std::uint64_t corners, std::uint64_t run_cells, RunList& out) {
  std::uint64_t claimed = 0;
  // Bits in rising order are the corners in scan order.
  for (; corners != 0; corners &= corners - 1) {
    const Cell corner = Board::cell_of(std::countr_zero(corners));
    const int x = corner.x, y = corner.y;
    Run sq = make_run(MatchDir::H, MatchShape::SQUARE);
    for (Cell cell : {Cell{x, y}, Cell{x + 1, y}, Cell{x, y + 1}, Cell{x + 1, y + 1}}) add_cell(sq, cell);
    if (sq.mask & claimed) continue;
    claimed |= sq.mask;
    if (sq.mask & run_cells) continue;
    sq.line_count = 4;
    out.push_back(sq);
  }
}

}  // namespace

// --- Merging ----------------------------------------------------------------------------------
// Only a row run ever absorbs: row runs never share cells with each other, nor column runs. A column
// run crossing two row runs joins the upper one only, and the cell it shares with the lower one
// stays in both groups.
MatchList find_all_matches(const Board& board) {
  const BoardScan scan = scan_board(board);
  const ColourGrid& colours = scan.colours;
  const MatchStarts& starts = scan.starts;
  if (!starts.any()) return {};  // most searches find nothing: the last of every wave loop
  MatchList found;
  find_runs(colours, starts, MatchDir::H, found);
  const std::size_t row_count = found.size();
  find_runs(colours, starts, MatchDir::V, found);
  const std::size_t run_count = found.size();
  MatchList groups;
  if (run_count == 0) {
    find_squares(starts.squares, 0, groups);
    return groups;
  }
  std::uint64_t run_cells = 0;
  for (const Run& r : found) run_cells |= r.mask;

  std::uint64_t absorbed = 0;  // bit i: entry i of `found` joined an earlier group
  for (std::size_t i = 0; i < row_count; ++i) {
    const Run& head = found[i];
    MatchGroup g = head;
    for (std::size_t j = row_count; j < run_count; ++j) {
      const Run& other = found[j];
      if ((absorbed >> j) & 1u) continue;
      if (!(other.mask & head.mask)) continue;
      absorbed |= std::uint64_t{1} << j;
      for (Cell c : other.cells) {
        if (g.mask & Board::bit_of(c)) continue;
        add_cell(g, c);
      }
      if (other.line_count > g.line_count) g.line_count = other.line_count;
      g.shape = MatchShape::T;
    }
    groups.push_back(g);
  }
  for (std::size_t j = row_count; j < run_count; ++j)
    if (!((absorbed >> j) & 1u)) groups.push_back(found[j]);
  find_squares(starts.squares, run_cells, groups);
  return groups;
}

// --- The special of a group -------------------------------------------------------------------
Special MatchGroup::special() const {
  if (line_count >= 5) return Special::RAINBOW;
  if (shape == MatchShape::T) return Special::LIGHTNING;
  if (shape == MatchShape::SQUARE) return Special::BOMB;
  if (line_count == 4) return dir == MatchDir::H ? Special::ROCKET_H : Special::ROCKET_V;
  return Special::NONE;
}

// --- Quick tests ------------------------------------------------------------------------------
ColourGrid matching_colours(const Board& board) {
  ColourGrid colours;
  for (int i = 0; i < Board::CELL_COUNT; ++i)
    colours[static_cast<std::size_t>(i)] = static_cast<std::int8_t>(matching_colour(board.at_index(i)));
  return colours;
}

bool has_match_at(const ColourGrid& colours, Cell cell) {
  const int c = colour_at(colours, cell.x, cell.y);
  if (c == PieceTypes::NO_GEM) return false;
  int across = 1;
  for (int x = cell.x - 1; x >= 0 && colour_at(colours, x, cell.y) == c; --x) ++across;
  for (int x = cell.x + 1; x < Board::WIDTH && colour_at(colours, x, cell.y) == c; ++x) ++across;
  if (across >= MIN_RUN) return true;
  int down = 1;
  for (int y = cell.y - 1; y >= 0 && colour_at(colours, cell.x, y) == c; --y) ++down;
  for (int y = cell.y + 1; y < Board::HEIGHT && colour_at(colours, cell.x, y) == c; ++y) ++down;
  return down >= MIN_RUN;
}

bool has_any_match(const ColourGrid& colours) { return match_starts(colours).any(); }

bool has_any_match(const Board& board) {
  ColourSlots slots{};
  for (int i = 0; i < Board::CELL_COUNT; ++i) add_to_slot(slots, matching_colour(board.at_index(i)), i);
  return match_starts(slots).any();
}

}  // namespace vx
