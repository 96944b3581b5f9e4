// Boards written as text, one character per cell, eight rows of eight, top row first. Tests write
// their boards this way and the probe reads and prints them.
//
//   R S E G A T   a plain gem of that colour (RUBY SAPPHIRE EMERALD GOLD AMETHYST TOPAZ)
//   r s e g a t   the same gem under ice
//   0 1 2 3 4 5   the gem of that number under slime
//   - | * @ !     ROCKET_H, ROCKET_V, BOMB, RAINBOW, LIGHTNING (colour not shown; read as colourless)
//   #             crate
//   O o           stone at 2 hit points, cracked stone at 1
//   $             chest
//   x             a piece without colour, special or obstacle
//   .             empty cell
#pragma once

#include "game/board/board.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

using BoardRows = std::array<std::string, Board::HEIGHT>;

// The board that the rows describe; empty if there are not eight rows of eight known characters.
std::optional<Board> board_from_rows(const std::vector<std::string>& rows);
// The character of one piece (or '.' for an empty cell).
char piece_char(const Piece& piece);
BoardRows board_to_rows(const Board& board);

}  // namespace vx
