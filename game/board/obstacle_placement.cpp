// Campaign obstacle placement.
#include "game/board/obstacle_placement.h"

#include "game/board/board_moves.h"
#include "game/board/fixed_list.h"

#include <algorithm>

namespace vx {

namespace {

// Puts chests on the top rows first, then deals the other obstacles from one shuffled list of free
// cells, and last checks that a move is left. The two steps use separate rows, so they never
// compete for a cell.
void place(Board& board, BoardPresenter& cues, Cell c, Obstacle kind) {
  Piece& p = board.at(c);
  p.set_obstacle(kind);
  cues.piece_changed(p);
}

}  // namespace

void place_campaign_obstacles(Board& board, BoardRng& rng, BoardPresenter& cues, const CampaignObstacles& counts) {
  if (!counts.asks_for_any()) return;

  if (counts.treasure > 0) {
    FixedList<int, PlacementTuning::MAX_TREASURES> columns;
    for (int x = PlacementTuning::FIRST_COLUMN; x <= PlacementTuning::LAST_COLUMN; ++x) columns.push_back(x);
    rng.shuffle(columns.begin(), columns.size());
    const int n = std::min(counts.treasure, PlacementTuning::MAX_TREASURES);
    for (int i = 0; i < n; ++i) {
      const Cell c{columns[static_cast<std::size_t>(i)], i % 2};
      // A chest whose cell is empty is dropped, not moved to another column.
      if (!board.is_empty(c)) place(board, cues, c, Obstacle::TREASURE);
    }
  }

  FixedList<Cell, Board::CELL_COUNT> candidates;
  for (int x = PlacementTuning::FIRST_COLUMN; x <= PlacementTuning::LAST_COLUMN; ++x)
    for (int y = PlacementTuning::FIRST_ROW; y <= PlacementTuning::LAST_ROW; ++y)
      if (const Piece* p = board.piece_at(x, y); p && p->obstacle == Obstacle::NONE) candidates.push_back({x, y});
  rng.shuffle(candidates.begin(), candidates.size());

  std::size_t next = 0;
  // The order decides who goes short: with 30 candidates, 20 stones and 8 crates leave 2 cells for
  // ice and none for slime.
  const std::pair<Obstacle, int> wanted[] = {
      {Obstacle::STONE, counts.stone}, {Obstacle::CRATE, counts.crate}, {Obstacle::ICE, counts.ice}, {Obstacle::SLIME, counts.slime}};
  for (const auto& [kind, count] : wanted)
    for (int i = 0; i < count && next < candidates.size(); ++i) place(board, cues, candidates[next++], kind);

  // Must come last, since stones, crates and chests take colours away and can remove the last
  // move.
  if (!has_available_move(board)) (void)shuffle_grid_instant(board, rng, cues);
}

}  // namespace vx
