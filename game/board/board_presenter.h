// The cues the board gives whoever draws it, by piece id, in the order things happen. The rules never
// wait on these: a chain waits on timers of the animations' lengths, so a headless board (which gets
// the null presenter) plays exactly like a drawn one. Positions are in cells: (x, y) is the centre of
// cell (x, y), and fractions lie between cells; the view scales them by its cell size.
#pragma once

#include "engine/core/math.h"
#include "game/board/board.h"
#include "game/board/piece.h"

#include <optional>
#include <span>

namespace vx {

class BoardPresenter {
public:
  virtual ~BoardPresenter() = default;

  // A swap of these two cells was accepted for play: drop any tap selection.
  virtual void swap_started(Cell /*a*/, Cell /*b*/) {}
  // The whole board changed at once (set-up, a loaded board): redraw every piece, without animation.
  virtual void board_rebuilt(const Board&) {}
  // A refill piece: pops in at `start` and falls to its cell over `fall_time`.
  virtual void piece_created(const Piece&, eng::Vec2 /*start*/, double /*fall_time*/) {}
  // Colour, special or obstacle of a piece changed: redraw it.
  virtual void piece_changed(const Piece&) {}
  // A swapping piece moves to `to` over `duration`.
  virtual void piece_swapped(PieceId, Cell /*to*/, double /*duration*/) {}
  // A piece falls to `to`; a piece crossing a portal first jumps to `start`.
  virtual void piece_fell(PieceId, Cell /*to*/, std::optional<eng::Vec2> /*start*/, double /*duration*/) {}
  // A piece was hit without being destroyed (a cracked stone, a cover coming off).
  virtual void piece_hit(PieceId) {}
  // A piece left the board: it grows and fades over `duration`, then the view frees it.
  virtual void piece_destroyed(PieceId, double /*duration*/) {}
  // A chest left the bottom row: it grows, sinks and fades over `duration`.
  virtual void chest_collected(PieceId, double /*duration*/) {}
  virtual void burst(eng::Vec2 /*at*/, RgbColor, int /*count*/, float /*speed*/) {}
  // A lightning strikes from its cell to each target cell.
  virtual void lightning_bolts(Cell /*origin*/, std::span<const Cell> /*targets*/) {}
};

class NullBoardPresenter final : public BoardPresenter {};

}  // namespace vx
