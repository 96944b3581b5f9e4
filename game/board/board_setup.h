// Board set-up: safe colours (no line of three with the two cells to the left or above) and a new
// board filled in scan order.
#pragma once

#include "game/board/board.h"
#include "game/board/board_presenter.h"
#include "game/board/board_rng.h"

namespace vx {

struct SetupTuning {
  static constexpr int SAFE_GEM_TRIES = 20;
};

// One discarded colour draw, then up to 20 draws until one makes no line with the two cells to the
// left or the two above; the 20th if all were bad.
int random_safe_gem(const Board& board, Cell c, BoardRng& rng);
// Empties the board, gives every cell a plain piece of a safe colour in scan order, and shuffles it
// if it has no move. Keeps the portal pairs.
void fill_board(Board& board, BoardRng& rng, BoardPresenter& cues);

}  // namespace vx
