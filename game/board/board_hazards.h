// Hazards cast on the board between chains: a boss's ice, slime and crates, the colour disruption,
// and slime growing from the slime already there. Each acts at once on the board value; every random
// choice goes through the board's game generator, so both boards of a duel stay identical.
#pragma once

#include "game/board/board.h"
#include "game/board/board_presenter.h"
#include "game/board/board_rng.h"

namespace vx {

struct HazardTuning {
  static constexpr int ICE_FIRST_ROW = 1;    // the top row never receives a hazard
  static constexpr int SLIME_FIRST_ROW = 1;
  static constexpr int CRATE_FIRST_ROW = 2;
  static constexpr int CRATE_LAST_ROW = Board::HEIGHT - 2;
  static constexpr int DISRUPT_TRIES = 12;
};

// Ice on up to `count` plain pieces of rows 1 to 7. Answers how many got it.
int cast_ice(Board& board, BoardRng& rng, BoardPresenter& cues, int count);
// Slime on up to `count` plain pieces of rows 1 to 7.
int cast_slime(Board& board, BoardRng& rng, BoardPresenter& cues, int count);
// Crates on up to `count` plain pieces of rows 2 to 6; then, when no move is left, the colours are
// re-rolled at once (even when no crate was placed).
int cast_crates(Board& board, BoardRng& rng, BoardPresenter& cues, int count);
// Slime onto up to `count` uncovered neighbours (right, left, below, above) of slime pieces; specials
// may be covered, obstacles never.
int spread_slime(Board& board, BoardRng& rng, BoardPresenter& cues, int count);
// Strips the special of one rocket, bomb or lightning; without one, exchanges the colours of two plain
// pieces where that leaves no match group anywhere (12 tries). When what it did leaves no move, the
// colours are re-rolled at once, as after a crate cast, so the player's turn can never hang. Answers
// whether it acted.
bool cast_disrupt(Board& board, BoardRng& rng, BoardPresenter& cues);

}  // namespace vx
