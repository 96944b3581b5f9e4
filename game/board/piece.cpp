// Obstacle rules of one piece.
#include "game/board/piece.h"

namespace vx {

// Resets a piece to a bare colour and special, or swaps its obstacle with matching hit points; a
// value that names no gem is stored as NO_GEM.
void Piece::setup(int colour, Special kind) {
  gem = static_cast<std::int8_t>(PieceTypes::is_gem(colour) ? colour : PieceTypes::NO_GEM);
  special = kind;
  obstacle = Obstacle::NONE;
  obstacle_hp = 0;
}

void Piece::set_obstacle(Obstacle kind) {
  obstacle = kind;
  switch (kind) {
    case Obstacle::NONE: obstacle_hp = 0; break;
    case Obstacle::ICE: obstacle_hp = ICE_HP; break;
    case Obstacle::SLIME: obstacle_hp = SLIME_HP; break;
    case Obstacle::CRATE: obstacle_hp = CRATE_HP; break;
    case Obstacle::STONE: obstacle_hp = STONE_HP; break;
    case Obstacle::TREASURE: obstacle_hp = TREASURE_HP; break;
  }
  // Reads the obstacle set above, so ice and slime keep the colour beneath them.
  if (is_blocker()) {
    gem = PieceTypes::NO_GEM;
    special = Special::NONE;
  }
}

}  // namespace vx
