// One piece on the board: its colour, special, obstacle and the obstacle's hit points, and its cell.
// A piece is a plain record inside the board value; the board alone makes and frees pieces, and gives
// each a stable id by which the view finds the node that draws it.
#pragma once

#include "game/board/piece_types.h"

#include <cstdint>

namespace vx {

using PieceId = std::uint32_t;
inline constexpr PieceId NO_PIECE = 0;  // an empty cell holds a piece with this id

struct Piece {
  // Hit points an obstacle starts with.
  static constexpr int ICE_HP = 1;
  static constexpr int SLIME_HP = 1;
  static constexpr int CRATE_HP = 1;
  static constexpr int STONE_HP = 2;
  static constexpr int TREASURE_HP = 999;  // never lowered: a chest leaves only from the bottom row

  PieceId id = NO_PIECE;
  std::int8_t gem = PieceTypes::NO_GEM;  // a Gem value, or -1 for none
  Special special = Special::NONE;
  Obstacle obstacle = Obstacle::NONE;
  std::int16_t obstacle_hp = 0;
  std::int8_t grid_x = 0;
  std::int8_t grid_y = 0;

  bool is_empty() const { return id == NO_PIECE; }

  // A fresh piece of this colour and special, without an obstacle.
  void setup(int colour, Special kind);
  // Puts an obstacle on the piece with its starting hit points. Crates, stones and chests take the
  // colour and the special away; ice and slime cover them; NONE removes the obstacle and leaves the
  // colour as it is (a former crate stays colourless until it is given a colour).
  void set_obstacle(Obstacle kind);
  void set_special(Special kind) { special = kind; }

  // Crates, stones and chests: never swapped, never matched, skipped by shuffles.
  bool is_blocker() const {
    return obstacle == Obstacle::CRATE || obstacle == Obstacle::STONE || obstacle == Obstacle::TREASURE;
  }
  bool is_treasure() const { return obstacle == Obstacle::TREASURE; }
  bool is_slime() const { return obstacle == Obstacle::SLIME; }
  bool is_covered() const { return obstacle == Obstacle::ICE || obstacle == Obstacle::SLIME; }
  // What the board counts as obstacles left and what lightning seeks: all but NONE and chests.
  bool is_clearable_obstacle() const { return obstacle != Obstacle::NONE && obstacle != Obstacle::TREASURE; }
  bool has_special() const { return special != Special::NONE; }
  // Rockets and bombs: fire when swapped and never match.
  bool is_free_special() const {
    return special == Special::ROCKET_H || special == Special::ROCKET_V || special == Special::BOMB;
  }

  bool operator==(const Piece&) const = default;
};

}  // namespace vx
