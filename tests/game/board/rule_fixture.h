// A board with everything a rule step works on, for the tests of combos, hazards, boosters and
// abilities: a scripted generator, in-memory services, a recording presenter and the chain's totals.
#pragma once

#include "game/board/board_context.h"
#include "game/board/destroy_set.h"
#include "game/board/memory_board_services.h"
#include "tests/game/board/board_test_support.h"

#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vx::testing {

struct RuleBoard {
  explicit RuleBoard(const std::vector<std::string>& rows, std::vector<std::uint32_t> draws = {},
                     std::uint32_t fallback = 0)
      : board(rows_board(rows)), rng(std::move(draws), fallback) {}

  BoardContext ctx() { return BoardContext{board, rng, services, cues, totals, slime_cleared}; }
  // Gives the piece in the cell a colour (specials are read from rows without one).
  void paint(Cell c, Gem gem) { board.at(c).gem = static_cast<std::int8_t>(gem); }

  Board board;
  ScriptedRng rng;
  MemoryBoardServices services;
  RecordingPresenter cues;
  ChainTotals totals;
  bool slime_cleared = false;
};

// The on-board cells for which `wanted` holds, as a mask of Board::bit_of.
inline std::uint64_t mask_where(const std::function<bool(int, int)>& wanted) {
  std::uint64_t m = 0;
  for (int x = 0; x < Board::WIDTH; ++x)
    for (int y = 0; y < Board::HEIGHT; ++y)
      if (wanted(x, y)) m |= Board::bit_of({x, y});
  return m;
}

inline int cells_in(std::uint64_t mask) { return std::popcount(mask); }

// The filler rows with the given characters laid over them at (x, y).
struct Overlay {
  int x;
  int y;
  char c;
};
inline std::vector<std::string> filler_with(const std::vector<Overlay>& overlays) {
  std::vector<std::string> rows = filler_rows();
  for (const Overlay& o : overlays) rows[static_cast<std::size_t>(o.y)][static_cast<std::size_t>(o.x)] = o.c;
  return rows;
}

}  // namespace vx::testing
