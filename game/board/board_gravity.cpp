// Gravity with portals, chest collection and the refill.
#include "game/board/board_gravity.h"

#include <array>

namespace vx {

namespace {

constexpr RgbColor PORTAL_EXIT_COLOUR = {0.25f, 0.92f, 1.0f};
constexpr RgbColor PORTAL_ENTRY_COLOUR = {0.92f, 0.42f, 1.0f};
constexpr int PORTAL_BURST_COUNT = 6;
constexpr float PORTAL_BURST_SPEED = 150.0f;
// With the seam at row 4, the exit burst sits at 3.32, the entry burst at 3.68 and the jump point
// at 3.55.
constexpr float PORTAL_EXIT_BELOW = 0.32f;   // cells below the centre of the last top-half cell
constexpr float PORTAL_ENTRY_ABOVE = 0.32f;  // cells above the centre of the first bottom-half cell
constexpr float PORTAL_JUMP_ABOVE = 0.45f;
constexpr RgbColor CHEST_COLOUR = {1.0f, 0.86f, 0.22f};
constexpr int CHEST_BURST_COUNT = 18;
constexpr float CHEST_BURST_SPEED = 280.0f;
constexpr RgbColor SEAM_SPAWN_COLOUR = {0.35f, 0.92f, 1.0f};
constexpr int SEAM_SPAWN_COUNT = 5;
constexpr float SEAM_SPAWN_SPEED = 130.0f;
constexpr float SEAM_SPAWN_BURST_ABOVE = 0.25f;
constexpr float SEAM_SPAWN_STEP = 0.28f;  // spacing of pieces that appear at the seam

using Stream = std::array<Cell, Board::HEIGHT>;

// For a pair (1, 4), column 1 yields rows 0 to 3 of column 1, then rows 4 to 7 of column 4. A
// column that is its own partner yields itself, so gravity needs no separate case for it.
Stream stream_of(const Board& board, int column) {
  Stream s;
  const int partner = board.partner_of(column);
  for (int y = 0; y < Board::HEIGHT; ++y) s[static_cast<std::size_t>(y)] = {y < Board::SPLIT ? column : partner, y};
  return s;
}

eng::Vec2 point(int x, float y) { return {static_cast<float>(x), y}; }

}  // namespace

bool apply_gravity(BoardContext& ctx) {
  Board& board = ctx.board;
  bool moved = false;
  for (int t = 0; t < Board::WIDTH; ++t) {
    const Stream s = stream_of(board, t);
    // The lowest slot of the stream not yet filled. It never lies above the cell being read, so a
    // move goes down into an empty cell. With pieces in rows 7 and 5 only, row 7 stays and row 5
    // lands in row 6.
    int write = Board::HEIGHT - 1;
    for (int i = Board::HEIGHT - 1; i >= 0; --i) {
      const Cell from = s[static_cast<std::size_t>(i)];
      if (board.is_empty(from)) continue;
      const Cell to = s[static_cast<std::size_t>(write)];
      --write;
      if (from == to) continue;
      board.move_piece(from, to);
      moved = true;
      std::optional<eng::Vec2> jump;
      // Within a stream the column changes only at the seam, so differing columns mean that the
      // piece went through a portal.
      if (from.x != to.x) {
        // Crossing the portal: out of the bottom of this column's top half, into the partner's bottom half.
        ctx.cues.burst(point(t, Board::SPLIT - 1 + PORTAL_EXIT_BELOW), PORTAL_EXIT_COLOUR, PORTAL_BURST_COUNT,
                       PORTAL_BURST_SPEED);
        ctx.cues.burst(point(to.x, Board::SPLIT - PORTAL_ENTRY_ABOVE), PORTAL_ENTRY_COLOUR, PORTAL_BURST_COUNT,
                       PORTAL_BURST_SPEED);
        jump = point(to.x, Board::SPLIT - PORTAL_JUMP_ABOVE);
      }
      // The piece is looked up at its new cell because the move has already happened. `jump` stays
      // unset for a fall within one column.
      ctx.cues.piece_fell(board.at(to).id, to, jump, Balance::FALL_TIME);
    }
  }
  return moved;
}

int collect_bottom_treasures(BoardContext& ctx) {
  Board& board = ctx.board;
  int collected = 0;
  for (int x = 0; x < Board::WIDTH; ++x) {
    const Cell c{x, Board::HEIGHT - 1};
    if (board.is_empty(c) || !board.at(c).is_treasure()) continue;
    // The chest is kept by value, as its id is still needed once the cell is empty. The hole stays
    // until gravity runs again, which may bring down another chest for a later call.
    const Piece chest = board.remove_piece(c);
    ctx.totals.damage += SettleTuning::CHEST_DAMAGE;
    ctx.cues.burst(point(x, static_cast<float>(c.y)), CHEST_COLOUR, CHEST_BURST_COUNT, CHEST_BURST_SPEED);
    ctx.cues.chest_collected(chest.id, SettleTuning::CHEST_TIME);
    ++collected;
  }
  return collected;
}

bool spawn_new(BoardContext& ctx) {
  Board& board = ctx.board;
  bool created = false;
  for (int x = 0; x < Board::WIDTH; ++x) {
    for (int y = 0; y < Board::HEIGHT; ++y) {
      const Cell c{x, y};
      if (!board.is_empty(c)) continue;
      // One colour draw per empty cell, in scan order. Swapping the loops would give a different
      // board from the same seed. Nothing here prevents a new piece from completing a match.
      const Piece& p = board.create_piece(c, ctx.rng.gem(), Special::NONE);
      created = true;
      // Each piece starts 8 rows above its target: row 0 from -8, row 2 from -6. New pieces in a
      // column thus drop together without overlapping.
      eng::Vec2 start = point(x, static_cast<float>(y - Board::HEIGHT));
      if (y >= Board::SPLIT && board.partner_of(x) != x) {
        // The partner's stream ran dry below the seam: new pieces come out of the portal.
        const int rank = Board::SPLIT - (y - Board::SPLIT) + 1;
        // Rank falls from 5 at row 4 to 2 at row 7, so the starts run from 2.6 to 3.44. The piece
        // with the farthest to fall starts nearest the seam, which keeps the column in order.
        start = point(x, Board::SPLIT - static_cast<float>(rank) * SEAM_SPAWN_STEP);
        ctx.cues.burst(point(x, Board::SPLIT - SEAM_SPAWN_BURST_ABOVE), SEAM_SPAWN_COLOUR, SEAM_SPAWN_COUNT,
                       SEAM_SPAWN_SPEED);
      }
      ctx.cues.piece_created(p, start, Balance::FALL_TIME);
    }
  }
  return created;
}

}  // namespace vx
