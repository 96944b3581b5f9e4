// BoardView: the board on screen. It owns the board node that plays the rules, draws the board
// itself (fever halo, shadow, frame, rim, tiles, portal gates), keeps one PieceView per piece and
// animates them from the board's cues, and turns the window's pointer into the board's input. Its
// position is the board's centre; the board's own coordinates are the view's local coordinates.
//
//   BoardView (Node2D, draws the board)
//   ├── BoardManager        the rules and their chains
//   ├── FallTrail …         behind the pieces    } clipped to the playing area's top
//   ├── PieceView …         one per piece, by id }
//   ├── ParticleBurst …     above the pieces
//   └── Arrow               the computer's announced move, on top
#pragma once

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/task.h"
#include "engine/draw/canvas_item.h"
#include "engine/input/input_event.h"
#include "game/board/board_manager.h"
#include "game/board/board_presenter.h"
#include "game/board/view/board_input.h"
#include "game/board/view/piece_view.h"

#include <array>
#include <map>
#include <optional>
#include <span>
#include <vector>

namespace eng {
class Viewport;
}

namespace vx {

class PieceView;
class SwipeArrow;

class BoardView final : public eng::Node2D, public BoardPresenter, public BoardHighlighter {
public:
  // Distances around the board, in px.
  static constexpr float FEVER_HALO_GROW = 16.0f;
  static constexpr float FRAME_GROW = 10.0f;
  static constexpr float TILE_INSET = 2.0f;
  // How long the computer's arrow shows when the battle does not say.
  static constexpr double AI_HINT_TIME = 0.5;

  // The clock drives the board's chains; `services` and `looks` must outlive the view.
  BoardView(eng::Clock& clock, BoardServices& services, eng::Pcg32& looks);
  // A view of a board that another node owns and has already built (the battle's): it shows the
  // board as it stands and takes its cues from now on. Either may go first.
  BoardView(eng::Clock& clock, BoardServices& services, eng::Pcg32& looks, BoardManager& shown);
  ~BoardView() override;

  // Takes every pointer event of this viewport (before the controls, never consuming it).
  void listen_to(eng::Viewport& viewport);
  // One pointer event in screen coordinates; the view maps it into the board's coordinates.
  void handle_input(const eng::InputEvent& event);

  // The computer's move, announced: both pieces highlighted and an arrow along the step for
  // `duration`; the battle awaits it and then plays the move.
  eng::Task<> show_ai_swipe_hint(int x, int y, Cell dir, double duration = AI_HINT_TIME);
  void show_move_hint() { _input.show_move_hint(); }

  BoardManager& board() { return *_board; }
  const BoardManager& board() const { return *_board; }
  BoardInput& input() { return _input; }
  // The node drawing this piece, or null.
  PieceView* piece_view(PieceId id) const;
  // The node drawing the piece on this cell, or null.
  PieceView* piece_view_at(Cell cell) const;
  int piece_view_count() const { return static_cast<int>(_pieces.size()); }
  const SwipeArrow& arrow() const { return *_arrow; }
  // Where pieces and their trails are drawn, in the view's coordinates: everything below the inner
  // edge of the frame's rim, the top of the playing area. Pieces falling in from above come into
  // sight inside the frame, never over its rim or above it; the frame, its shadow, the fever halo
  // and the bursts are not clipped.
  eng::Rect2 pieces_clip() const;
  double fever_pulse() const { return _fever_pulse; }
  double portal_time() const { return _portal_t; }

  // --- BoardPresenter ---------------------------------------------------------------------------
  void swap_started(Cell a, Cell b) override;
  void board_rebuilt(const Board& board) override;
  void piece_created(const Piece& piece, eng::Vec2 start, double fall_time) override;
  void piece_changed(const Piece& piece) override;
  void piece_swapped(PieceId id, Cell to, double duration) override;
  void piece_fell(PieceId id, Cell to, std::optional<eng::Vec2> start, double duration) override;
  void piece_hit(PieceId id) override;
  void piece_destroyed(PieceId id, double duration) override;
  void chest_collected(PieceId id, double duration) override;
  void burst(eng::Vec2 at, RgbColor color, int count, float speed) override;
  void lightning_bolts(Cell origin, std::span<const Cell> targets) override;

  // --- BoardHighlighter -------------------------------------------------------------------------
  void set_highlight(Cell cell, bool on) override;

protected:
  void process(double dt) override;
  void draw(eng::Canvas& canvas) override;

private:
  PieceView* _add_piece(const Piece& piece, eng::Vec2 position);
  PieceView* _take_piece(PieceId id);  // out of the map; the caller frees it
  eng::Rect2 _board_rect() const;
  void _draw_tiles(eng::Canvas& canvas, eng::Rect2 grid);
  void _draw_portals(eng::Canvas& canvas, eng::Rect2 grid);

  eng::Clock& _clock;
  BoardServices& _services;
  eng::Pcg32& _looks;
  BoardManager* _board = nullptr;
  eng::ObjectRef<BoardManager> _board_ref;
  SwipeArrow* _arrow = nullptr;
  BoardInput _input;
  PieceSettings _piece_settings;
  // Ordered by id, which is the order the pieces were made in: ids never repeat on one board.
  std::map<PieceId, eng::ObjectRef<PieceView>> _pieces;
  std::vector<PortalPair> _portal_pairs;
  bool _built = false;
  double _fever_pulse = 0.0;
  double _portal_t = 0.0;
};

// The computer's announced move: a pulsing line from cell to cell and a chevron at its end.
class SwipeArrow final : public eng::Node2D {
public:
  static constexpr float WIDTH = 7.0f;
  static constexpr float HEAD_OF_CELL = 0.26f;
  static constexpr eng::Color COLOR{1.0f, 0.85f, 0.25f, 0.95f};

  SwipeArrow();

  void show_between(eng::Vec2 from, eng::Vec2 to, float cell_size);
  void clear();
  bool is_showing() const { return _showing; }
  // The line's pulse (the head keeps full strength).
  void set_line_alpha(float a) { _line_alpha = a; }
  float line_alpha() const { return _line_alpha; }
  eng::Vec2 from() const { return _from; }
  eng::Vec2 to() const { return _to; }
  // The chevron's three points: end − d·s + p·s, end, end − d·s − p·s.
  std::array<eng::Vec2, 3> head() const;

protected:
  void draw(eng::Canvas& canvas) override;

private:
  eng::Vec2 _from;
  eng::Vec2 _to;
  float _cell_size = 0.0f;
  float _line_alpha = 1.0f;
  bool _showing = false;
};

}  // namespace vx
