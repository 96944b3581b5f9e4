// Booster blasts and the shuffle booster's gift.
#include "game/board/board_boosters.h"

namespace vx {

namespace {

constexpr BurstStyle GIFT_BURST = {{1.0f, 0.85f, 0.25f}, 12, 12, 220.0f};

// A bomb aimed at a coloured piece takes that colour across the board; aimed at a blocker or a
// colourless piece it takes the 3 × 3 square around it. An empty target hits nothing.
void add_bomb_cells(const Board& board, DestroySet& set, Cell target) {
  const Piece* p = board.piece_at(target.x, target.y);
  if (!p) return;
  // A rocket or bomb counts as colourless here, whatever colour it was made in.
  const int colour = p->is_free_special() ? PieceTypes::NO_GEM : int{p->gem};
  if (PieceTypes::is_gem(colour) && !p->is_blocker()) {
    // The stored gem is compared here, not gem_at(), so a rocket or bomb that still stores this
    // colour is hit too.
    for (int x = 0; x < Board::WIDTH; ++x)
      for (int y = 0; y < Board::HEIGHT; ++y)
        if (const Piece* q = board.piece_at(x, y); q && !q->is_blocker() && q->gem == colour) set.add({x, y});
  } else {
    add_area(set, target, 1);
  }
}

void add_storm_cells(const Board& board, BoardRng& rng, DestroySet& set) {
  CellList cells;
  for (int x = 0; x < Board::WIDTH; ++x)
    for (int y = 0; y < Board::HEIGHT; ++y)
      if (board.piece_at(x, y)) cells.push_back({x, y});
  // Shuffling the whole list and taking its front gives distinct cells. With fewer pieces than
  // STORM_CELLS, all of them are taken.
  rng.shuffle(cells.begin(), cells.size());
  for (std::size_t i = 0; i < cells.size() && i < static_cast<std::size_t>(BoosterTuning::STORM_CELLS); ++i)
    set.add(cells[i]);
}

}  // namespace

BoosterKind booster_kind_from(std::string_view name) {
  if (name == "hammer") return BoosterKind::HAMMER;
  if (name == "rocket") return BoosterKind::ROCKET;
  if (name == "bomb") return BoosterKind::BOMB;
  if (name == "storm") return BoosterKind::STORM;
  return BoosterKind::NONE;
}

BoosterBlast booster_blast_cells(Board& board, BoardRng& rng, BoosterKind kind, int x, int y) {
  DestroySet raw;
  const bool on_board = Board::in_bounds(x, y);
  // Off the board the target falls back to (0, 0) merely to hold a valid cell; each aimed case
  // tests on_board before using it.
  const Cell target = on_board ? Cell{x, y} : Cell{};
  switch (kind) {
    case BoosterKind::HAMMER:
      if (on_board && !board.is_empty(target)) {
        Piece& p = board.at(target);
        if (p.obstacle == Obstacle::STONE) p.obstacle_hp = 1;
        raw.add(target);
      }
      break;
    case BoosterKind::ROCKET:
      if (on_board) {
        // Row and column share the target cell, which the set holds once: on a full board without
        // chests that is 8 + 8 - 1 = 15 cells, for 15 × 8 = 120 damage.
        add_row(raw, y);
        add_column(raw, x);
      }
      break;
    case BoosterKind::BOMB:
      if (on_board) add_bomb_cells(board, raw, target);
      break;
    case BoosterKind::STORM: add_storm_cells(board, rng, raw); break;
    case BoosterKind::NONE: break;
  }

  BoosterBlast blast;
  // The patterns may name empty cells and chests, which are dropped here before damage is counted.
  // A storm that drew a chest therefore hits fewer than twelve pieces.
  for (Cell c : raw.cells()) {
    const Piece* p = board.piece_at(c.x, c.y);
    if (p && !p->is_treasure()) blast.set.add(c);
  }
  // Leaving here keeps own_damage at 0; the hammer's flat damage would otherwise be dealt for a
  // miss.
  if (blast.set.empty()) return blast;
  // Only the booster's own cells count: booster_blast() lets specials widen the set after this
  // damage is fixed.
  const int cells = static_cast<int>(blast.set.size());
  switch (kind) {
    case BoosterKind::HAMMER: blast.own_damage = BoosterTuning::HAMMER_DAMAGE; break;
    case BoosterKind::BOMB: blast.own_damage = BoosterTuning::BOMB_DAMAGE_PER_CELL * cells; break;
    default: blast.own_damage = BoosterTuning::DAMAGE_PER_CELL * cells; break;
  }
  return blast;
}

std::optional<Cell> gift_special(Board& board, BoardRng& rng, BoardPresenter& cues) {
  const CellList cells = plain_or_covered_cells(board);
  // The draw below needs at least one cell to choose from.
  if (cells.empty()) return std::nullopt;
  const Cell c = cells[static_cast<std::size_t>(rng.pick(static_cast<int>(cells.size())))];
  Piece& p = board.at(c);
  // The special is set before the cue goes out, so the presenter is handed the piece in its new
  // form.
  p.set_special(rng.real() < BoosterTuning::GIFT_BOMB_CHANCE ? Special::BOMB : Special::ROCKET_H);
  cues.piece_changed(p);
  spawn_burst(cues, c, GIFT_BURST);
  return c;
}

}  // namespace vx
