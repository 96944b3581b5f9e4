// Cell patterns of blasts and hazards.
#include "game/board/blast_patterns.h"

#include <array>

namespace vx {

void spawn_burst(BoardPresenter& cues, Cell at, const BurstStyle& style, bool low_graphics) {
  cues.burst({static_cast<float>(at.x), static_cast<float>(at.y)}, style.colour,
             low_graphics ? style.low_count : style.count, style.speed);
}

void add_row(DestroySet& set, int y) {
  if (y < 0 || y >= Board::HEIGHT) return;
  for (int x = 0; x < Board::WIDTH; ++x) set.add({x, y});
}

void add_column(DestroySet& set, int x) {
  if (x < 0 || x >= Board::WIDTH) return;
  for (int y = 0; y < Board::HEIGHT; ++y) set.add({x, y});
}

// A corner shows the clipping: radius 1 at (0, 0) adds only (0, 0), (0, 1), (1, 0) and (1, 1). A
// negative radius runs neither loop and adds nothing.
void add_area(DestroySet& set, Cell centre, int radius) {
  for (int dx = -radius; dx <= radius; ++dx)
    for (int dy = -radius; dy <= radius; ++dy)
      if (Board::in_bounds(centre.x + dx, centre.y + dy)) set.add({centre.x + dx, centre.y + dy});
}

CellList add_colours(const Board& board, DestroySet& set, const GemList& colours) {
  CellList added;
  if (colours.empty()) return added;
  for (int x = 0; x < Board::WIDTH; ++x) {
    for (int y = 0; y < Board::HEIGHT; ++y) {
      const int c = board.gem_at(x, y);
      // Empty cells, blockers, rockets and bombs answer a negative colour, so no entry in the
      // colour list can select them.
      if (c < 0) continue;
      bool wanted = false;
      for (int g : colours) wanted = wanted || g == c;
      // The colour test comes first, so an unwanted cell never enters the set. A cell that was
      // already there stays out of the answer.
      if (wanted && set.add({x, y})) added.push_back({x, y});
    }
  }
  return added;
}

GemList top_gems(const Board& board, int n) {
  std::array<int, PieceTypes::GEM_COUNT> counts{};
  // The is_gem test guards the array index: gem_at() may answer -1, which would become a huge
  // index after the cast.
  for (int x = 0; x < Board::WIDTH; ++x)
    for (int y = 0; y < Board::HEIGHT; ++y)
      if (const int c = board.gem_at(x, y); PieceTypes::is_gem(c)) ++counts[static_cast<std::size_t>(c)];
  GemList top;
  std::array<bool, PieceTypes::GEM_COUNT> taken{};
  // Each round picks the most frequent colour not yet taken; n of 0 or less gives an empty list.
  while (static_cast<int>(top.size()) < n) {
    int best = -1;
    for (int g = 0; g < PieceTypes::GEM_COUNT; ++g) {
      const auto i = static_cast<std::size_t>(g);
      if (taken[i] || counts[i] == 0) continue;
      // The strict comparison settles ties for the lower colour: with counts 4, 7, 7 and n = 2,
      // the rounds take colour 1, then colour 2.
      if (best < 0 || counts[i] > counts[static_cast<std::size_t>(best)]) best = g;
    }
    // Nothing is left to take, so the list may be shorter than n. As a colour is taken only once,
    // it also never outgrows its capacity.
    if (best < 0) break;
    taken[static_cast<std::size_t>(best)] = true;
    top.push_back(best);
  }
  return top;
}

CellList clearable_obstacle_cells(const Board& board) {
  CellList cells;
  for (int x = 0; x < Board::WIDTH; ++x)
    for (int y = 0; y < Board::HEIGHT; ++y)
      if (const Piece* p = board.piece_at(x, y); p && p->is_clearable_obstacle()) cells.push_back({x, y});
  return cells;
}

CellList plain_or_covered_cells(const Board& board) {
  CellList cells;
  for (int x = 0; x < Board::WIDTH; ++x)
    for (int y = 0; y < Board::HEIGHT; ++y)
      if (const Piece* p = board.piece_at(x, y); p && !p->is_blocker() && !p->has_special()) cells.push_back({x, y});
  return cells;
}

Cell random_cell(BoardRng& rng) {
  // The two draws are separate statements to fix their order; exchanging them would turn the same
  // random sequence into other cells. The chosen cell may be empty.
  const int x = rng.pick(Board::WIDTH);
  const int y = rng.pick(Board::HEIGHT);
  return {x, y};
}

}  // namespace vx
