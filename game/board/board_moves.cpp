// Swap tests, the move test and the shuffles.
#include "game/board/board_moves.h"

#include "game/board/board_setup.h"
#include "game/board/fixed_list.h"
#include "game/board/match_finder.h"

#include <utility>

namespace vx {

namespace {

// Judges swaps, looks for a remaining move and mends boards that have none. The tests try a swap
// by exchanging two entries of a ColourGrid built from the board, so the board itself stays
// untouched; the shuffles write to its pieces through set_colour and free_blocker. shuffle_colours
// first redistributes the colours already there and hands over to shuffle_grid_instant when its
// attempts run out. Random draws follow the x-then-y loops, so reordering those changes the
// outcome for a given seed.
bool is_step(int dx, int dy) { return (dx == 0 && (dy == 1 || dy == -1)) || (dy == 0 && (dx == 1 || dx == -1)); }

bool swappable(const Piece* p) { return p && !p->is_blocker(); }

void swap_colours(ColourGrid& colours, Cell a, Cell b) {
  std::swap(colours[static_cast<std::size_t>(Board::index_of(a))], colours[static_cast<std::size_t>(Board::index_of(b))]);
}

bool would_match(const Board& board, ColourGrid& colours, Cell a, Cell b) {
  const Piece* pa = board.piece_at(a.x, a.y);
  const Piece* pb = board.piece_at(b.x, b.y);
  if (!swappable(pa) || !swappable(pb)) return false;
  if (pa->has_special() || pb->has_special()) return true;
  // Neither is a blocker nor a special, so their matching colours are their colours.
  swap_colours(colours, a, b);
  // Only a and b changed, so a new line must run through one of them. The second exchange then
  // hands the grid back as it came.
  const bool hit = has_match_at(colours, a) || has_match_at(colours, b);
  swap_colours(colours, a, b);
  return hit;
}

void set_colour(Board& board, BoardPresenter& cues, Cell c, int colour) {
  Piece& p = board.at(c);
  p.gem = static_cast<std::int8_t>(colour);
  cues.piece_changed(p);
}

// Safe colours for every non-blocker piece in scan order, until the board is settled.
bool recolour_passes(Board& board, BoardRng& rng, BoardPresenter& cues) {
  for (int pass = 0; pass < ShuffleTuning::INSTANT_PASSES; ++pass) {
    for (int x = 0; x < Board::WIDTH; ++x) {
      for (int y = 0; y < Board::HEIGHT; ++y) {
        const Piece* p = board.piece_at(x, y);
        if (!swappable(p)) continue;
        // random_safe_gem compares with the two cells to the left and the two above, which this
        // scan has already passed. With one colour at both (0, 0) and (1, 0), a draw of it for (2,
        // 0) is rejected.
        set_colour(board, cues, {x, y}, random_safe_gem(board, {x, y}, rng));
      }
    }
    if (is_settled(board)) return true;
  }
  return false;
}

void free_blocker(Board& board, BoardRng& rng, BoardPresenter& cues, Cell c) {
  Piece& p = board.at(c);
  if (p.is_empty() || (p.obstacle != Obstacle::CRATE && p.obstacle != Obstacle::STONE)) return;
  // Cleared before set_colour, so that its single cue shows the piece without the obstacle.
  p.set_obstacle(Obstacle::NONE);
  set_colour(board, cues, c, random_safe_gem(board, c, rng));
}

}  // namespace

SwapRefusal check_swap(const Board& board, int x, int y, int dx, int dy) {
  if (!is_step(dx, dy)) return SwapRefusal::NOT_A_STEP;
  // The start cell is tested before the sum is made: with x at the largest int and dx 1, the
  // refusal comes before x + dx could overflow.
  if (!Board::in_bounds(x, y) || !Board::in_bounds(x + dx, y + dy)) return SwapRefusal::OFF_BOARD;
  if (!swappable(board.piece_at(x, y)) || !swappable(board.piece_at(x + dx, y + dy))) return SwapRefusal::NOT_SWAPPABLE;
  return SwapRefusal::NONE;
}

bool is_swap_playable(const Board& board, int x, int y, int dx, int dy) {
  if (check_swap(board, x, y, dx, dy) != SwapRefusal::NONE) return false;
  const Cell a{x, y};
  const Cell b{x + dx, y + dy};
  if (board.at(a).has_special() || board.at(b).has_special()) return true;
  ColourGrid colours = matching_colours(board);
  swap_colours(colours, a, b);
  // Scans the whole grid, so a match already standing elsewhere also makes the swap playable;
  // would_match_after_swap looks only through the two cells.
  return has_any_match(colours);
}

bool would_match_after_swap(const Board& board, Cell a, Cell b) {
  ColourGrid colours = matching_colours(board);
  return would_match(board, colours, a, b);
}

bool has_available_move(const Board& board) {
  // Any special that is not a blocker's counts, wherever it stands, so the scan for one comes first:
  // the answer is the same as testing cell by cell. After it, every swappable piece is plain.
  std::uint64_t swappable_cells = 0;
  for (int i = 0; i < Board::CELL_COUNT; ++i) {
    const Piece& p = board.at(Board::cell_of(i));
    if (p.is_empty() || p.is_blocker()) continue;
    if (p.has_special()) return true;
    swappable_cells |= std::uint64_t{1} << i;
  }
  ColourGrid colours = matching_colours(board);
  const auto plain_swap_matches = [&](Cell a, Cell b) {
    if (!(swappable_cells & Board::bit_of(b))) return false;
    swap_colours(colours, a, b);
    const bool hit = has_match_at(colours, a) || has_match_at(colours, b);
    swap_colours(colours, a, b);
    return hit;
  };
  for (int x = 0; x < Board::WIDTH; ++x) {
    for (int y = 0; y < Board::HEIGHT; ++y) {
      const Cell c{x, y};
      if (!(swappable_cells & Board::bit_of(c))) continue;
      // Right and down are enough, since a swap is the same from either side: (2, 4) with (3, 4)
      // is tried from (2, 4).
      if (x + 1 < Board::WIDTH && plain_swap_matches(c, {x + 1, y})) return true;
      if (y + 1 < Board::HEIGHT && plain_swap_matches(c, {x, y + 1})) return true;
    }
  }
  return false;
}

bool is_settled(const Board& board) { return !has_any_match(board) && has_available_move(board); }

void shuffle_colours(Board& board, BoardRng& rng, BoardPresenter& cues) {
  FixedList<Cell, Board::CELL_COUNT> cells;
  for (int x = 0; x < Board::WIDTH; ++x)
    for (int y = 0; y < Board::HEIGHT; ++y)
      if (swappable(board.piece_at(x, y))) cells.push_back({x, y});
  FixedList<int, Board::CELL_COUNT> colours;
  for (int attempt = 0; attempt < ShuffleTuning::NO_MOVE_ATTEMPTS; ++attempt) {
    colours.clear();
    // Read afresh from the board, so each attempt shuffles the result of the one before. With 64
    // cells an attempt costs 63 draws.
    for (Cell c : cells) colours.push_back(board.at(c).gem);
    rng.shuffle(colours.begin(), colours.size());
    for (std::size_t i = 0; i < cells.size(); ++i) set_colour(board, cues, cells[i], colours[i]);
    if (is_settled(board)) return;
  }
  (void)shuffle_grid_instant(board, rng, cues);
}

bool shuffle_grid_instant(Board& board, BoardRng& rng, BoardPresenter& cues) {
  if (recolour_passes(board, rng, cues)) return true;
  for (int x = 0; x < Board::WIDTH; ++x) free_blocker(board, rng, cues, {x, ShuffleTuning::LAST_RESORT_ROW});
  // From here a move is enough, while recolour_passes also asked for no standing match.
  if (has_available_move(board)) return true;
  // Still stuck: the blockers left no room for a move. Free them all and colour the board again.
  for (int x = 0; x < Board::WIDTH; ++x)
    for (int y = 0; y < Board::HEIGHT; ++y) free_blocker(board, rng, cues, {x, y});
  (void)recolour_passes(board, rng, cues);
  // free_blocker leaves chests in place, so a board crowded with them can still answer false.
  return has_available_move(board);
}

}  // namespace vx
