// Reading and writing boards as text.
#include "game/board/board_text.h"

#include <cstring>

namespace vx {

namespace {

// Turns boards into text and back through lookup strings in which a character's position is its
// value: the gem number in PLAIN, ICED and SLIMED, the Special's number in SPECIAL_MARKS. place
// makes one piece from one character and piece_char does the reverse, so a new symbol has to go
// into both. Writing loses detail: a special comes out as its mark alone, without its colour or
// any ice or slime on it.
constexpr const char* PLAIN = "RSEGAT";
constexpr const char* ICED = "rsegat";
constexpr const char* SLIMED = "012345";
constexpr const char* SPECIAL_MARKS = " -|*@!";  // indexed by Special; NONE has no mark

int index_in(const char* set, char ch) {
  // strchr also finds the terminator, so without this test a zero character would give index 6 in
  // PLAIN, one past the last gem.
  if (ch == '\0') return -1;
  const char* at = std::strchr(set, ch);
  return at ? static_cast<int>(at - set) : -1;
}

// Fills the cell from its character; false for an unknown character.
bool place(Board& board, Cell c, char ch) {
  if (ch == '.') return true;
  if (int g = index_in(PLAIN, ch); g >= 0) {
    board.create_piece(c, g, Special::NONE);
  } else if (g = index_in(ICED, ch); g >= 0) {
    board.create_piece(c, g, Special::NONE).set_obstacle(Obstacle::ICE);
  } else if (g = index_in(SLIMED, ch); g >= 0) {
    board.create_piece(c, g, Special::NONE).set_obstacle(Obstacle::SLIME);
  } else if (int s = index_in(SPECIAL_MARKS + 1, ch); s >= 0) {
    // The search skips the leading blank, so a space stays unknown, and the 1 is added back here:
    // '|' is found at 1 and becomes Special 2.
    board.create_piece(c, PieceTypes::NO_GEM, static_cast<Special>(s + 1));
  } else if (ch == '#') {
    board.create_piece(c, PieceTypes::NO_GEM, Special::NONE).set_obstacle(Obstacle::CRATE);
  } else if (ch == 'O' || ch == 'o') {
    Piece& p = board.create_piece(c, PieceTypes::NO_GEM, Special::NONE);
    p.set_obstacle(Obstacle::STONE);
    if (ch == 'o') p.obstacle_hp = 1;
  } else if (ch == '$') {
    board.create_piece(c, PieceTypes::NO_GEM, Special::NONE).set_obstacle(Obstacle::TREASURE);
  } else if (ch == 'x') {
    board.create_piece(c, PieceTypes::NO_GEM, Special::NONE);
  } else {
    return false;
  }
  return true;
}

}  // namespace

std::optional<Board> board_from_rows(const std::vector<std::string>& rows) {
  if (rows.size() != static_cast<std::size_t>(Board::HEIGHT)) return std::nullopt;
  Board board;
  // Pieces are made in scan order, so ids grow the way the board's own set-up numbers them.
  for (int x = 0; x < Board::WIDTH; ++x) {
    for (int y = 0; y < Board::HEIGHT; ++y) {
      const std::string& row = rows[static_cast<std::size_t>(y)];
      // Tested before the row is indexed. The pass for x = 0 visits every row, so a wrong length
      // is found there at the latest.
      if (row.size() != static_cast<std::size_t>(Board::WIDTH)) return std::nullopt;
      if (!place(board, {x, y}, row[static_cast<std::size_t>(x)])) return std::nullopt;
    }
  }
  return board;
}

char piece_char(const Piece& p) {
  if (p.is_empty()) return '.';
  switch (p.obstacle) {
    case Obstacle::CRATE: return '#';
    case Obstacle::STONE: return p.obstacle_hp > 1 ? 'O' : 'o';
    case Obstacle::TREASURE: return '$';
    default: break;
  }
  if (p.has_special()) return SPECIAL_MARKS[static_cast<int>(p.special)];
  // Keeps a colourless piece away from the lookups below, where its gem would not be a valid
  // index.
  if (!PieceTypes::is_gem(p.gem)) return 'x';
  if (p.obstacle == Obstacle::ICE) return ICED[p.gem];
  if (p.obstacle == Obstacle::SLIME) return SLIMED[p.gem];
  return PLAIN[p.gem];
}

BoardRows board_to_rows(const Board& board) {
  BoardRows rows;
  for (int y = 0; y < Board::HEIGHT; ++y) {
    std::string& row = rows[static_cast<std::size_t>(y)];
    row.resize(static_cast<std::size_t>(Board::WIDTH));
    for (int x = 0; x < Board::WIDTH; ++x) row[static_cast<std::size_t>(x)] = piece_char(board.at({x, y}));
  }
  return rows;
}

}  // namespace vx
