// What a rule step of a chain works on: the board, its game generator, the services it reports to,
// the presenter it cues, and the chain's running totals and slime flag.
#pragma once

#include "game/board/board.h"
#include "game/board/board_presenter.h"
#include "game/board/board_rng.h"
#include "game/board/board_services.h"

namespace vx {

struct ChainTotals {
  int damage = 0;
  int energy = 0;
  int max_cascade = 0;  // the highest wave index reached
  constexpr bool operator==(const ChainTotals&) const = default;
};

struct BoardContext {
  Board& board;
  BoardRng& rng;
  BoardServices& services;
  BoardPresenter& cues;
  ChainTotals& totals;
  bool& slime_cleared;
};

}  // namespace vx
