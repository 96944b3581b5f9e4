// The board value: cells, pieces and portal pairs.
#include "game/board/board.h"

namespace vx {

Board::Board() {
  // A column that is its own partner has no portal.
  for (int x = 0; x < WIDTH; ++x) _partner[static_cast<std::size_t>(x)] = static_cast<std::int8_t>(x);
}

const Piece* Board::piece_at(int x, int y) const {
  if (!in_bounds(x, y)) return nullptr;
  const Piece& p = at({x, y});
  return p.is_empty() ? nullptr : &p;
}

int Board::gem_at(int x, int y) const {
  const Piece* p = piece_at(x, y);
  if (!p || p->is_blocker() || p->is_free_special()) return PieceTypes::NO_GEM;
  return p->gem;
}

Piece& Board::create_piece(Cell c, int gem, Special special) {
  Piece& p = at(c);
  // Resetting the record first keeps a former piece's state, such as its cover or hit points, from
  // leaking into the new one.
  p = Piece{};
  p.id = _next_id++;
  // When the counter comes round to NO_PIECE it skips to 1, as a piece with that id would read as
  // an empty cell.
  if (_next_id == NO_PIECE) _next_id = 1;
  p.setup(gem, special);
  p.grid_x = static_cast<std::int8_t>(c.x);
  p.grid_y = static_cast<std::int8_t>(c.y);
  return p;
}

Piece Board::remove_piece(Cell c) {
  // The copy is taken before the cell is emptied and still carries the piece's id and last grid
  // position.
  Piece old = at(c);
  at(c) = Piece{};
  return old;
}

void Board::move_piece(Cell from, Cell to) {
  // Without this return, a move onto itself would end by emptying the cell and lose the piece.
  if (from == to) return;
  at(to) = at(from);
  at(to).grid_x = static_cast<std::int8_t>(to.x);
  at(to).grid_y = static_cast<std::int8_t>(to.y);
  at(from) = Piece{};
}

void Board::swap_pieces(Cell a, Cell b) {
  // Whole records change places, so ids travel with their pieces; only the grid position has to be
  // written again.
  std::swap(at(a), at(b));
  for (Cell c : {a, b}) {
    at(c).grid_x = static_cast<std::int8_t>(c.x);
    at(c).grid_y = static_cast<std::int8_t>(c.y);
  }
}

// The portal pairs and the id counter are left as they are.
void Board::clear() { _cells.fill(Piece{}); }

int Board::count_obstacles() const {
  int n = 0;
  for (const Piece& p : _cells) n += (!p.is_empty() && p.is_clearable_obstacle()) ? 1 : 0;
  return n;
}

int Board::count_slime() const {
  int n = 0;
  for (const Piece& p : _cells) n += (!p.is_empty() && p.is_slime()) ? 1 : 0;
  return n;
}

int Board::count_treasures() const {
  int n = 0;
  for (const Piece& p : _cells) n += (!p.is_empty() && p.is_treasure()) ? 1 : 0;
  return n;
}

void Board::set_portals(const std::vector<PortalPair>& pairs) {
  _pairs.clear();
  // Old partners are undone first, otherwise columns of the previous layout would count as taken
  // below.
  for (int x = 0; x < WIDTH; ++x) _partner[static_cast<std::size_t>(x)] = static_cast<std::int8_t>(x);
  for (const auto& [a, b] : pairs) {
    // The range test must come before partner_of(), which indexes its array unchecked.
    if (a < 0 || a >= WIDTH || b < 0 || b >= WIDTH || a == b) continue;
    // A column belongs to the first pair that names it.
    if (partner_of(a) != a || partner_of(b) != b) continue;
    // Both directions are stored, so a later pair naming either column is dropped: after (0, 7),
    // the pair (7, 3) fails because 7 already leads to 0. With each column used once, the pairs
    // fit their list of WIDTH / 2.
    _partner[static_cast<std::size_t>(a)] = static_cast<std::int8_t>(b);
    _partner[static_cast<std::size_t>(b)] = static_cast<std::int8_t>(a);
    _pairs.push_back({a, b});
  }
}

}  // namespace vx
