// BoardManager: set-up, the swap's cell tests, geometry and queries. The chain itself is in
// board_chain.cpp.
#include "game/board/board_manager.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/board/board_moves.h"
#include "game/board/board_setup.h"

#include <cmath>

namespace vx {

BoardManager::BoardManager(eng::Clock& clock, BoardServices* services)
    : eng::Node("BoardManager"), _clock(clock), _rng(std::make_unique<Pcg32BoardRng>(eng::seed_from_entropy())) {
  // A null argument leaves the pointer on the board's own null services, so _services can be used
  // everywhere without a test.
  if (services) _services = services;
  (void)life_token();  // made now, so every chain can watch it without creating it
}

BoardManager::~BoardManager() = default;

void BoardManager::set_board_seed(std::uint64_t seed) {
  // Seed 0 still gets a private generator: the looks generator must never decide the game.
  _rng = std::make_unique<Pcg32BoardRng>(seed != 0 ? seed : eng::seed_from_entropy());
}

void BoardManager::set_generator(std::unique_ptr<BoardRng> rng) {
  // Null is ignored and the current generator stays. With the one made in the constructor, this
  // keeps _rng from ever being null.
  if (rng) _rng = std::move(rng);
}

void BoardManager::build_board(float cell_size) {
  // Tests the chain's own flag, not is_busy, so the battle may rebuild the board while
  // input_locked is on. A refused call leaves the cell size alone too.
  if (_busy) {
    eng::log_warning("[BoardManager]", "build_board during a chain was ignored");
    return;
  }
  _cell_size = cell_size;
  fill_board(_board, *_rng, *_presenter);
  _presenter->board_rebuilt(_board);
}

bool BoardManager::load_board(const Board& board) {
  if (_busy) {
    eng::log_warning("[BoardManager]", "load_board during a chain was ignored");
    return false;
  }
  _board = board;
  _presenter->board_rebuilt(_board);
  return true;
}

void BoardManager::set_portals(const std::vector<PortalPair>& pairs) {
  _board.set_portals(pairs);
  _presenter->board_rebuilt(_board);
}

// Null selects the board's own null presenter, so cues need no test before use.
void BoardManager::set_presenter(BoardPresenter* presenter) { _presenter = presenter ? presenter : &_null_presenter; }

void BoardManager::try_swap(int x, int y, int dx, int dy) {
  // Also covers input_locked. No signal is emitted, so a caller waiting for an outcome must check
  // is_busy first.
  if (is_busy()) return;
  if (check_swap(_board, x, y, dx, dy) != SwapRefusal::NONE) {
    // Nothing of the board is touched after this emit, so a handler may free it.
    invalid_swap.emit();
    return;
  }
  const Cell a{x, y};
  const Cell b{x + dx, y + dy};
  _presenter->swap_started(a, b);
  // Set before the task starts, so a handler or service called from the chain cannot start a
  // second swap.
  _busy = true;
  _slime_cleared = false;
  _services->play_sfx("swap");
  start_task(_swap_chain(a, b));
}

bool BoardManager::is_swap_playable(int x, int y, int dx, int dy) const {
  // The vx:: prefix is needed, because the bare name would find this member instead of the free
  // function.
  return vx::is_swap_playable(_board, x, y, dx, dy);
}

bool BoardManager::has_available_move() const { return vx::has_available_move(_board); }

eng::Vec2 BoardManager::origin() const {
  // The centre of cell (0, 0), with the board centred on the point (0, 0). At 72 per cell and 8
  // rows, y is -7 * 72 / 2 = -252.
  return {-(static_cast<float>(WIDTH) - 1.0f) * _cell_size / 2.0f, -(static_cast<float>(HEIGHT) - 1.0f) * _cell_size / 2.0f};
}

eng::Vec2 BoardManager::cell_to_pos(int x, int y) const {
  return cell_to_pos(eng::Vec2{static_cast<float>(x), static_cast<float>(y)});
}

eng::Vec2 BoardManager::cell_to_pos(eng::Vec2 cell) const { return origin() + cell * _cell_size; }

Cell BoardManager::pos_to_cell(eng::Vec2 point) const {
  if (_cell_size <= 0.0f) return {-1, -1};
  // Half a cell is added because origin is a centre, not a corner. At size 72, row 0 covers y from
  // -288 up to, but not including, -216.
  const eng::Vec2 p = point - origin() + eng::Vec2{_cell_size / 2.0f, _cell_size / 2.0f};
  // Rounds down rather than toward zero: a point just above the board gives -1 and is rejected,
  // where a plain conversion would give row 0.
  const float fx = std::floor(p.x / _cell_size);
  const float fy = std::floor(p.y / _cell_size);
  // Compared as reals first: a point far away must not overflow the conversion.
  if (!(fx >= 0.0f && fx < static_cast<float>(WIDTH) && fy >= 0.0f && fy < static_cast<float>(HEIGHT))) return {-1, -1};
  return {static_cast<int>(fx), static_cast<int>(fy)};
}

}  // namespace vx
