// A campaign stage's obstacles on a board that already holds its pieces: chests on the two top rows
// of the inner columns, then stones, crates, ice and slime on the inner cells of rows 2 to 6.
//
//     columns 1..6, rows 0 and 1: chests, one per column, rows alternating
//     columns 1..6, rows 2..6:    stones, then crates, then ice, then slime, at shuffled cells
#pragma once

#include "game/board/board.h"
#include "game/board/board_presenter.h"
#include "game/board/board_rng.h"

namespace vx {

// The stage's counts; counts of 0 or less ask for nothing.
struct CampaignObstacles {
  int ice = 0;
  int crate = 0;
  int stone = 0;
  int slime = 0;
  int treasure = 0;

  bool asks_for_any() const { return ice > 0 || crate > 0 || stone > 0 || slime > 0 || treasure > 0; }
};

struct PlacementTuning {
  static constexpr int FIRST_COLUMN = 1;
  static constexpr int LAST_COLUMN = Board::WIDTH - 2;
  static constexpr int MAX_TREASURES = LAST_COLUMN - FIRST_COLUMN + 1;
  static constexpr int FIRST_ROW = 2;
  static constexpr int LAST_ROW = Board::HEIGHT - 2;
};

// Places as many of each as fit, silently dropping the rest, and re-rolls the colours at once when the
// layout leaves no move. A request for nothing changes nothing and draws nothing.
void place_campaign_obstacles(Board& board, BoardRng& rng, BoardPresenter& cues, const CampaignObstacles& counts);

}  // namespace vx
