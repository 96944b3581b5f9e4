// Moves and repairs: whether a swap is allowed and would play, whether the board still has a move,
// and the two shuffles that mend a board without one.
#pragma once

#include "game/board/board.h"
#include "game/board/board_presenter.h"
#include "game/board/board_rng.h"

#include <cstdint>

namespace vx {

enum class SwapRefusal : std::int8_t {
  NONE,
  NOT_A_STEP,     // the direction is not one step right, left, up or down
  OFF_BOARD,      // a cell lies off the board
  NOT_SWAPPABLE,  // a cell is empty or holds a crate, stone or chest
};

struct ShuffleTuning {
  static constexpr int NO_MOVE_ATTEMPTS = 30;
  static constexpr int INSTANT_PASSES = 25;
  static constexpr int LAST_RESORT_ROW = 2;
  static constexpr double SHUFFLE_TIME = 0.18;
};

// The cell tests a swap must pass before anything moves. Every number comes from outside (a swipe,
// the network, the probe) and is checked as a whole int before it names a cell.
SwapRefusal check_swap(const Board& board, int x, int y, int dx, int dy);
// True exactly when try_swap on an idle board would not refuse. Changes nothing, draws nothing.
bool is_swap_playable(const Board& board, int x, int y, int dx, int dy);

// The line test through either cell after their colours are exchanged; any special counts at once.
bool would_match_after_swap(const Board& board, Cell a, Cell b);
// A neighbour swap that lines up three, or any special on the board.
bool has_available_move(const Board& board);
// No group stands and a move exists: what both shuffles aim for.
bool is_settled(const Board& board);

// The no-move shuffle without its signal and wait: redistributes the colours of the non-blocker
// pieces up to 30 times, then falls back to the instant shuffle.
void shuffle_colours(Board& board, BoardRng& rng, BoardPresenter& cues);
// Re-colours every non-blocker piece with safe colours, up to 25 passes; then frees the crates and
// stones of row 2. A board that still has no move after that has every crate and stone freed and is
// re-coloured again, so a board is never left stuck while plain pieces could give it a move.
// Answers whether the board has a move at the end.
bool shuffle_grid_instant(Board& board, BoardRng& rng, BoardPresenter& cues);

}  // namespace vx
