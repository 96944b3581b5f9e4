// Match finding. Sections: runs, squares, merging, the special of a group, the quick tests.
#include "game/board/match_finder.h"

namespace vx {

namespace {

using Run = MatchGroup;  // a run or a square before merging
using RunList = MatchList;

constexpr int MIN_RUN = 3;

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

void find_runs(const ColourGrid& colours, MatchDir dir, RunList& out) {
  const int lines = dir == MatchDir::H ? Board::HEIGHT : Board::WIDTH;
  const int positions = dir == MatchDir::H ? Board::WIDTH : Board::HEIGHT;
  for (int line = 0; line < lines; ++line) {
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
void find_squares(const ColourGrid& colours, std::uint64_t run_cells, RunList& out) {
  std::uint64_t claimed = 0;
  for (int x = 0; x + 1 < Board::WIDTH; ++x) {
    for (int y = 0; y + 1 < Board::HEIGHT; ++y) {
      const int c = colour_at(colours, x, y);
      if (c == PieceTypes::NO_GEM || colour_at(colours, x + 1, y) != c || colour_at(colours, x, y + 1) != c ||
          colour_at(colours, x + 1, y + 1) != c)
        continue;
      Run sq = make_run(MatchDir::H, MatchShape::SQUARE);
      for (Cell cell : {Cell{x, y}, Cell{x + 1, y}, Cell{x, y + 1}, Cell{x + 1, y + 1}}) add_cell(sq, cell);
      if (sq.mask & claimed) continue;
      claimed |= sq.mask;
      if (sq.mask & run_cells) continue;
      sq.line_count = 4;
      out.push_back(sq);
    }
  }
}

}  // namespace

// --- Merging ----------------------------------------------------------------------------------
// Only a row run ever absorbs: row runs never share cells with each other, nor column runs. A column
// run crossing two row runs joins the upper one only, and the cell it shares with the lower one
// stays in both groups.
MatchList find_all_matches(const Board& board) {
  const ColourGrid colours = matching_colours(board);
  MatchList found;
  find_runs(colours, MatchDir::H, found);
  const std::size_t row_count = found.size();
  find_runs(colours, MatchDir::V, found);
  const std::size_t run_count = found.size();
  MatchList groups;
  if (run_count == 0) {
    find_squares(colours, 0, groups);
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
  find_squares(colours, run_cells, groups);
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
  ColourGrid colours{};
  for (int i = 0; i < Board::CELL_COUNT; ++i) {
    const Cell c = Board::cell_of(i);
    colours[static_cast<std::size_t>(i)] = static_cast<std::int8_t>(board.gem_at(c.x, c.y));
  }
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

bool has_any_match(const ColourGrid& colours) {
  for (int x = 0; x < Board::WIDTH; ++x) {
    for (int y = 0; y < Board::HEIGHT; ++y) {
      const int c = colour_at(colours, x, y);
      if (c == PieceTypes::NO_GEM) continue;
      if (x + 2 < Board::WIDTH && colour_at(colours, x + 1, y) == c && colour_at(colours, x + 2, y) == c) return true;
      if (y + 2 < Board::HEIGHT && colour_at(colours, x, y + 1) == c && colour_at(colours, x, y + 2) == c) return true;
      if (x + 1 < Board::WIDTH && y + 1 < Board::HEIGHT && colour_at(colours, x + 1, y) == c &&
          colour_at(colours, x, y + 1) == c && colour_at(colours, x + 1, y + 1) == c)
        return true;
    }
  }
  return false;
}

}  // namespace vx
