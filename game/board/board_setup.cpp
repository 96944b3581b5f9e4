// Safe colours and board set-up.
#include "game/board/board_setup.h"

#include "game/board/board_moves.h"

namespace vx {

int random_safe_gem(const Board& board, Cell c, BoardRng& rng) {
  (void)rng.gem();  // always discarded: both clients of a duel make it, so it stays
  int colour = 0;
  for (int i = 0; i < SetupTuning::SAFE_GEM_TRIES; ++i) {
    colour = rng.gem();
    const bool bad_row = c.x >= 2 && board.gem_at(c.x - 1, c.y) == colour && board.gem_at(c.x - 2, c.y) == colour;
    const bool bad_column = c.y >= 2 && board.gem_at(c.x, c.y - 1) == colour && board.gem_at(c.x, c.y - 2) == colour;
    if (!bad_row && !bad_column) return colour;
  }
  return colour;
}

void fill_board(Board& board, BoardRng& rng, BoardPresenter& cues) {
  board.clear();
  for (int x = 0; x < Board::WIDTH; ++x)
    for (int y = 0; y < Board::HEIGHT; ++y) board.create_piece({x, y}, random_safe_gem(board, {x, y}, rng), Special::NONE);
  if (!has_available_move(board)) (void)shuffle_grid_instant(board, rng, cues);
}

}  // namespace vx
