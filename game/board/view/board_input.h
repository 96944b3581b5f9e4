// BoardInput: how the player's pointer meets the board. Presses, drags and taps become swipes (the
// board's player_swiped), a press in hammer mode picks a booster's target (hammer_smashed), a tap
// selects a piece for a second tap on a neighbour, and after a while of idle play the first move is
// hinted. It draws nothing: the pieces it highlights belong to whoever hosts it (the board view, or
// a test's recorder), so the whole state machine runs headless.
//
//   press ──► start a touch (the piece is highlighted)
//     │ drag ≥ 14 units            ──► swipe now, along the larger axis (ties go vertical)
//     │ release after ≥ 14 units   ──► swipe
//     │ release earlier            ──► a tap: toggles the tap selection
//   a press on a neighbour of the tap selection ──► swipe from the selection toward it
#pragma once

#include "engine/core/math.h"
#include "engine/input/input_event.h"
#include "game/board/board.h"

#include <vector>

namespace vx {

class BoardManager;

// Where the input's highlights go.
class BoardHighlighter {
public:
  virtual ~BoardHighlighter() = default;
  // Highlights, or stops highlighting, the piece now on the cell (if any).
  virtual void set_highlight(Cell cell, bool on) = 0;
  // Hammer mode changed under the board's own hand: the frame's rim changes colour.
  virtual void hammer_mode_changed() {}
};

class BoardInput {
public:
  static constexpr float SWIPE_THRESHOLD = 14.0f;
  static constexpr double IDLE_HINT_DELAY = 4.0;
  static constexpr Cell NO_CELL{-1, -1};

  // Both must outlive the input.
  BoardInput(BoardManager& board, BoardHighlighter& highlighter);

  // A pointer event, its position in the board's own coordinates. Ignored while input is off or the
  // board is busy; only press, release and motion while pressed count.
  void handle_pointer(eng::PointerPhase phase, eng::Vec2 board_position);
  // The idle hint's clock, every frame.
  void process(double dt);

  // Highlights the first hint pair, if there is one.
  void show_move_hint();
  // The two cells of the first move in scan order (right neighbour before the one below), or none.
  std::vector<Cell> find_first_hint_pair() const;
  void clear_hint();
  void clear_tap_selection();
  // Drops the touch in progress, the tap selection and the hint, with their highlights.
  void reset();

  Cell tap_selected_cell() const { return _tap_selected_cell; }
  const std::vector<Cell>& hint_cells() const { return _hint_cells; }
  double idle_time() const { return _idle_time; }
  bool is_dragging() const { return _dragging; }
  Cell touch_start_cell() const { return _touch_start_cell; }

private:
  void _on_press(eng::Vec2 pos);
  void _on_drag(eng::Vec2 pos);
  void _on_release(eng::Vec2 pos);
  void _commit_swipe(eng::Vec2 pos);
  void _clear_touch();
  bool _accepting() const;

  BoardManager& _board;
  BoardHighlighter& _highlighter;
  Cell _touch_start_cell = NO_CELL;
  eng::Vec2 _touch_start_pos;
  bool _dragging = false;
  bool _swiped_this_touch = false;
  Cell _tap_selected_cell = NO_CELL;
  std::vector<Cell> _hint_cells;
  double _idle_time = 0.0;
};

}  // namespace vx
