// The press, drag and release rules, the commit of a swipe and the idle move hint.
#include "game/board/view/board_input.h"

#include "game/board/board_manager.h"
#include "game/board/board_moves.h"

#include <cstdlib>

namespace vx {

namespace {

// Turns presses, motion and releases into swipes, hammer hits and a tap selection, and runs the
// clock of the idle hint. The touch in progress and the tap selection are separate states, and the
// selection outlives the touch that made it. NO_CELL lies out of bounds, so the in_bounds tests
// double as "is there one". The highlighter is told cells, so a highlight is switched off before
// its cell is forgotten.
bool is_neighbour(Cell a, Cell b) {
  return (a.y == b.y && std::abs(a.x - b.x) == 1) || (a.x == b.x && std::abs(a.y - b.y) == 1);
}

}  // namespace

BoardInput::BoardInput(BoardManager& board, BoardHighlighter& highlighter)
    : _board(board), _highlighter(highlighter) {
  _hint_cells.reserve(2);
}

bool BoardInput::_accepting() const { return _board.accept_input && !_board.is_busy(); }

void BoardInput::handle_pointer(eng::PointerPhase phase, eng::Vec2 pos) {
  // A release that comes now is dropped too, so a touch can outlast the finger; the next press
  // clears up what it left.
  if (!_accepting()) return;
  switch (phase) {
    case eng::PointerPhase::PRESS: _on_press(pos); break;
    case eng::PointerPhase::MOTION:
      if (_dragging) _on_drag(pos);
      break;
    case eng::PointerPhase::RELEASE: _on_release(pos); break;
    case eng::PointerPhase::HOVER: break;
  }
}

void BoardInput::_on_press(eng::Vec2 pos) {
  _idle_time = 0.0;
  clear_hint();
  const Cell cell = _board.pos_to_cell(pos);
  if (!Board::in_bounds(cell)) {
    clear_tap_selection();
    return;
  }
  const Piece* piece = _board.board().piece_at(cell.x, cell.y);
  if (_board.hammer_mode) {
    // Blockers and covered pieces are fair targets; a chest or an empty cell keeps the mode armed.
    if (piece && !piece->is_treasure()) {
      // Disarmed before the signal goes out, so a listener already sees the mode off and may arm
      // it again.
      _board.hammer_mode = false;
      _highlighter.hammer_mode_changed();
      _board.hammer_smashed.emit(cell.x, cell.y);
    }
    return;
  }
  if (piece && piece->is_blocker()) {
    clear_tap_selection();
    return;
  }
  // A press on the selected cell itself passes on to start a touch, whose release then toggles the
  // selection off.
  if (Board::in_bounds(_tap_selected_cell) && !(_tap_selected_cell == cell)) {
    if (is_neighbour(_tap_selected_cell, cell)) {
      const Cell from = _tap_selected_cell;
      clear_tap_selection();
      // Ends the touch here, so the release of this press does not also count as a tap. With (3,
      // 4) selected, a press on (4, 4) sends the step (1, 0).
      _dragging = false;
      _board.player_swiped.emit(from.x, from.y, Cell{cell.x - from.x, cell.y - from.y});
      return;
    }
    clear_tap_selection();
  }
  // A touch whose release never came (input was switched off in between) lets go of its piece first.
  if (Board::in_bounds(_touch_start_cell)) _clear_touch();
  _touch_start_cell = cell;
  _touch_start_pos = pos;
  _dragging = true;
  _swiped_this_touch = false;
  _highlighter.set_highlight(cell, true);
  _board.piece_selected_feedback.emit();
}

void BoardInput::_on_drag(eng::Vec2 pos) {
  if (_swiped_this_touch || !Board::in_bounds(_touch_start_cell)) return;
  if (pos.distance_to(_touch_start_pos) < SWIPE_THRESHOLD) return;
  _swiped_this_touch = true;
  clear_tap_selection();
  _commit_swipe(pos);
}

void BoardInput::_on_release(eng::Vec2 pos) {
  if (_dragging && Board::in_bounds(_touch_start_cell) && !_swiped_this_touch) {
    if (pos.distance_to(_touch_start_pos) >= SWIPE_THRESHOLD) {
      clear_tap_selection();
      _commit_swipe(pos);
      return;
    }
    const Cell cell = _touch_start_cell;
    if (_tap_selected_cell == cell) {
      clear_tap_selection();  // a second tap toggles it off
    } else {
      clear_tap_selection();
      _tap_selected_cell = cell;
      _highlighter.set_highlight(cell, true);
    }
    // _touch_start_cell stays set after a tap. The next press that starts a touch passes it to
    // _clear_touch, which spares the highlight while the cell is still selected.
    _dragging = false;
    return;
  }
  _clear_touch();
}

void BoardInput::_commit_swipe(eng::Vec2 pos) {
  // A drag of (10, -12) is about 15.6 long, past the threshold, and gives the step (0, -1), toward
  // smaller y.
  const eng::Vec2 d = pos - _touch_start_pos;
  Cell step;
  if (std::abs(d.x) > std::abs(d.y)) {
    step = d.x > 0.0f ? Cell{1, 0} : Cell{-1, 0};
  } else {
    step = d.y > 0.0f ? Cell{0, 1} : Cell{0, -1};
  }
  // Copied first, because _clear_touch resets the cell. The touch is let go before the signal, so
  // a listener that starts the swap at once finds no touch in progress.
  const Cell from = _touch_start_cell;
  _clear_touch();
  // A step off the board is still sent: the swap refuses it as invalid.
  _board.player_swiped.emit(from.x, from.y, step);
}

void BoardInput::_clear_touch() {
  // A touched piece that is also the tap selection keeps its highlight; clear_tap_selection
  // switches that one off.
  if (Board::in_bounds(_touch_start_cell) && !(_touch_start_cell == _tap_selected_cell)) {
    _highlighter.set_highlight(_touch_start_cell, false);
  }
  _touch_start_cell = NO_CELL;
  _dragging = false;
}

void BoardInput::reset() {
  _clear_touch();
  clear_tap_selection();
  clear_hint();
}

void BoardInput::clear_tap_selection() {
  if (Board::in_bounds(_tap_selected_cell)) _highlighter.set_highlight(_tap_selected_cell, false);
  _tap_selected_cell = NO_CELL;
}

// --- the idle hint ------------------------------------------------------------------------------

void BoardInput::process(double dt) {
  if (!_accepting()) {
    // Starts the wait over, so the full four seconds run after a chain ends.
    _idle_time = 0.0;
    clear_hint();
    return;
  }
  // A selection, an armed booster or a hint on show holds the clock where it is.
  if (!_hint_cells.empty() || Board::in_bounds(_tap_selected_cell) || _board.hammer_mode) return;
  _idle_time += dt;
  if (_idle_time >= IDLE_HINT_DELAY) show_move_hint();
}

// Looking right and down is enough: the pairs to the left and above were tested from their other
// cell.
std::vector<Cell> BoardInput::find_first_hint_pair() const {
  const Board& board = _board.board();
  for (int x = 0; x < Board::WIDTH; ++x) {
    for (int y = 0; y < Board::HEIGHT; ++y) {
      if (x + 1 < Board::WIDTH && would_match_after_swap(board, {x, y}, {x + 1, y})) return {{x, y}, {x + 1, y}};
      if (y + 1 < Board::HEIGHT && would_match_after_swap(board, {x, y}, {x, y + 1})) return {{x, y}, {x, y + 1}};
    }
  }
  return {};
}

void BoardInput::show_move_hint() {
  clear_hint();
  const std::vector<Cell> pair = find_first_hint_pair();
  for (Cell c : pair) {
    _highlighter.set_highlight(c, true);
    _hint_cells.push_back(c);
  }
}

void BoardInput::clear_hint() {
  for (Cell c : _hint_cells) _highlighter.set_highlight(c, false);
  _hint_cells.clear();
}

}  // namespace vx
