// The board view: its pieces by id, the cues that animate them, the board's own layers and the
// computer's arrow.
//
// Sections: construction and input, presenter cues, highlights and the computer's move, drawing.
#include "game/board/view/board_view.h"

#include "engine/core/tween.h"
#include "engine/draw/canvas.h"
#include "engine/ui/viewport.h"
#include "game/board/view/lightning_bolts.h"
#include "game/board/view/particle_burst.h"
#include "game/board/view/piece_view.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace vx {

namespace {

using eng::Color;
using eng::Rect2;
using eng::Vec2;

// Mirrors the board's pieces as child nodes found by piece id and animates them as the board
// reports each change. The map holds references that turn null when a node is gone; a destroyed or
// collected piece leaves the map at once, while its node lives on until its animation ends.
// Pointer events run the other way, through the inverse transform into the input, which calls back
// for highlights. The view itself draws what does not belong to a piece: halo, shadow, frame,
// tiles and portals, all measured from the board's cell size.
constexpr float TAU = 6.28318530718f;

constexpr Color FEVER_HALO{1.0f, 0.62f, 0.12f, 1.0f};
constexpr Color SHADOW{0.0f, 0.0f, 0.0f, 0.42f};
constexpr Color FRAME{0.08f, 0.09f, 0.18f, 0.93f};
constexpr Color RIM_FEVER{1.0f, 0.78f, 0.22f, 0.85f};
constexpr Color RIM_TARGET{1.0f, 0.45f, 0.25f, 0.85f};
constexpr Color RIM_CALM{0.45f, 0.6f, 0.95f, 0.32f};
constexpr float RIM_STRONG_WIDTH = 3.2f;
constexpr float RIM_CALM_WIDTH = 2.5f;
constexpr Color TILE_EVEN{0.14f, 0.16f, 0.28f, 0.84f};
constexpr Color TILE_ODD{0.11f, 0.13f, 0.23f, 0.84f};

constexpr Color SEAM{0.55f, 0.45f, 0.98f, 1.0f};
// Portal channel colours, by the pair's place in the list: even pairs, odd pairs.
constexpr Color CHANNEL_A[2] = {{0.2f, 0.92f, 1.0f, 1.0f}, {1.0f, 0.82f, 0.22f, 1.0f}};
constexpr Color CHANNEL_B[2] = {{0.95f, 0.38f, 1.0f, 1.0f}, {0.36f, 1.0f, 0.5f, 1.0f}};

constexpr float CHEST_GROW = 1.45f;
constexpr float CHEST_SINK_OF_CELL = 0.45f;

Color to_color(RgbColor c) { return {c.r, c.g, c.b, 1.0f}; }

// A line with round ends.
void round_line(eng::Canvas& c, Vec2 from, Vec2 to, Color color, float width) {
  c.draw_line(from, to, color, width);
  c.draw_circle(from, width / 2.0f, color);
  c.draw_circle(to, width / 2.0f, color);
}

}  // namespace

// --- construction and input ---------------------------------------------------------------------

BoardView::BoardView(eng::Clock& clock, BoardServices& services, eng::Pcg32& looks)
    : eng::Node2D("BoardView"), _clock(clock), _services(services), _looks(looks),
      _board(create_child<BoardManager>(clock, &services)), _arrow(create_child<SwipeArrow>()),
      _input(*_board, *this) {
  _board->set_presenter(this);
  // Used to ask whether the board is still alive before _board, a plain pointer, is followed.
  _board_ref = eng::ObjectRef<BoardManager>(_board);
  _piece_settings.low_graphics = _services.low_graphics();
}

BoardView::BoardView(eng::Clock& clock, BoardServices& services, eng::Pcg32& looks, BoardManager& shown)
    : eng::Node2D("BoardView"), _clock(clock), _services(services), _looks(looks), _board(&shown),
      _board_ref(shown), _arrow(create_child<SwipeArrow>()), _input(*_board, *this) {
  _board->set_presenter(this);
  _piece_settings.low_graphics = _services.low_graphics();
  // A board made elsewhere may have been built before this view existed, so the view fills itself
  // from the present state instead of waiting for a cue.
  board_rebuilt(_board->board());
}

// An own board is still a child here (children go after this body): it must not cue a dead view.
BoardView::~BoardView() {
  // A board that was only shown may have gone first; the reference is then null and there is
  // nothing to detach.
  if (BoardManager* board = _board_ref.get()) board->set_presenter(nullptr);
}

void BoardView::listen_to(eng::Viewport& viewport) {
  viewport.pre_gui_input.connect(*this, [this](const eng::InputEvent& e) { handle_input(e); });
}

void BoardView::handle_input(const eng::InputEvent& event) {
  const eng::PointerEvent* pointer = eng::as_pointer(event);
  if (!pointer || !is_visible_in_tree()) return;
  // A transform without an inverse, such as a scale of zero, cannot place the pointer on the
  // board, so the event is dropped.
  const std::optional<eng::Transform2D> to_local = get_global_transform().inverse();
  if (!to_local) return;
  _input.handle_pointer(pointer->phase, to_local->apply(pointer->position));
}

void BoardView::process(double dt) {
  // Read once a frame for every piece: the switch can change while the board is shown.
  if (!_board_ref) return;
  _piece_settings.low_graphics = _services.low_graphics();
  _input.process(dt);
  // The pulse stands still outside a fever, and the next fever goes on from the phase where the
  // last one stopped.
  if (_board->fever_active) _fever_pulse += dt;
  if (!_portal_pairs.empty()) _portal_t += dt;
}


// --- presenter cues -----------------------------------------------------------------------------

PieceView* BoardView::piece_view(PieceId id) const {
  // Null stands both for an unknown id and for a node that is already gone, so callers need a
  // single test.
  const auto it = _pieces.find(id);
  return it == _pieces.end() ? nullptr : it->second.get();
}

// Goes by the board's state and not by what is on screen: while a piece is still falling, its
// target cell already yields it if the board has put it there.
PieceView* BoardView::piece_view_at(Cell cell) const {
  if (!Board::in_bounds(cell)) return nullptr;
  const PieceId id = _board->board().at(cell).id;
  return id == NO_PIECE ? nullptr : piece_view(id);
}

PieceView* BoardView::_add_piece(const Piece& piece, Vec2 position) {
  // The view takes its random looks from _looks, while a board it creates is given just the clock
  // and the services; drawing a phase here leaves that board's own random sequence alone.
  const float phase = static_cast<float>(_looks.real()) * TAU;
  auto* view = create_child<PieceView>(piece, _board->cell_size(), _piece_settings, phase);
  view->set_position(position);
  view->set_clip_rect(pieces_clip());
  _pieces[piece.id] = eng::ObjectRef<PieceView>(view);
  return view;
}

// Takes the id out of the map before the closing animation runs, so later cues and highlights no
// longer reach the piece. The pointer is read first, since erasing ends the iterator.
PieceView* BoardView::_take_piece(PieceId id) {
  const auto it = _pieces.find(id);
  if (it == _pieces.end()) return nullptr;
  PieceView* view = it->second.get();
  _pieces.erase(it);
  return view;
}

void BoardView::swap_started(Cell, Cell) { _input.clear_tap_selection(); }

void BoardView::board_rebuilt(const Board& board) {
  // The highlighted pieces are about to go: nothing may stay selected on their cells.
  _input.reset();
  // Pieces already on their way out are no longer in the map, so they finish their own animation
  // and free themselves.
  for (auto& [id, ref] : _pieces)
    if (PieceView* v = ref.get()) v->queue_free();
  _pieces.clear();
  for (int i = 0; i < Board::CELL_COUNT; ++i) {
    const Cell c = Board::cell_of(i);
    const Piece& p = board.at(c);
    if (!p.is_empty()) _add_piece(p, _board->cell_to_pos(c.x, c.y));
  }
  // Portals are set only through a rebuild: the drawing keeps its own copy of the pairs.
  _portal_pairs = board.portal_pairs();
  // Until the first rebuild draw paints nothing.
  _built = true;
}

void BoardView::piece_created(const Piece& piece, Vec2 start, double fall_time) {
  // `start` is in cells and may lie above the top row; the piece itself already carries the cell
  // it falls to. The clip set in _add_piece hides it until it comes below the frame's rim.
  PieceView* view = _add_piece(piece, _board->cell_to_pos(start));
  view->animate_spawn();
  view->animate_fall_to(_board->cell_to_pos(piece.grid_x, piece.grid_y), fall_time);
}

// A known piece keeps its node and its position and just changes its look. An unknown id gets a
// new node straight on its cell, without a fall.
void BoardView::piece_changed(const Piece& piece) {
  if (PieceView* view = piece_view(piece.id)) {
    view->set_piece(piece);
  } else {
    _add_piece(piece, _board->cell_to_pos(piece.grid_x, piece.grid_y));
  }
}

void BoardView::piece_swapped(PieceId id, Cell to, double duration) {
  if (PieceView* view = piece_view(id)) (void)view->animate_move_to(_board->cell_to_pos(to.x, to.y), duration);
}

void BoardView::piece_fell(PieceId id, Cell to, std::optional<Vec2> start, double duration) {
  PieceView* view = piece_view(id);
  if (!view) return;
  // A piece crossing a portal jumps to the mouth of the other column before it falls on.
  if (start) view->set_position(_board->cell_to_pos(*start));
  (void)view->animate_fall_to(_board->cell_to_pos(to.x, to.y), duration);
}

void BoardView::piece_hit(PieceId id) {
  PieceView* view = piece_view(id);
  if (!view) return;
  // The cue brings just an id, so the board is searched for the piece's present state. The new
  // look is set before the crack plays; if the piece is no longer on the board, the old look stays
  // and the crack still plays.
  const Board& b = _board->board();
  for (int i = 0; i < Board::CELL_COUNT; ++i) {
    const Piece& p = b.at(Board::cell_of(i));
    if (p.id == id) {
      view->set_piece(p);
      break;
    }
  }
  view->animate_hit_crack();
}

void BoardView::piece_destroyed(PieceId id, double duration) {
  PieceView* view = _take_piece(id);
  if (!view) return;
  eng::Tween& t = view->animate_destroy();
  // Holds the node until the whole duration has passed. A duration shorter than DESTROY_TIME does
  // not cut the animation short: the node then goes when the animation ends.
  if (duration > PieceView::DESTROY_TIME) t.interval(duration - PieceView::DESTROY_TIME);
  t.callback([view] { view->queue_free(); });
}

void BoardView::chest_collected(PieceId id, double duration) {
  PieceView* view = _take_piece(id);
  if (!view) return;
  // Growing, sinking and fading run side by side; the callback is not parallel, so it frees the
  // node after them. With cells of 80 the chest sinks by 0.45 * 80 = 36.
  eng::Tween& t = view->create_tween();
  t.set_trans(eng::Trans::LINEAR);
  t.tween_vec2([view] { return view->get_scale(); }, [view](Vec2 s) { view->set_scale(s); },
               Vec2{CHEST_GROW, CHEST_GROW}, duration);
  t.parallel().tween_vec2([view] { return view->get_position(); }, [view](Vec2 p) { view->set_position(p); },
                          view->get_position() + Vec2{0.0f, CHEST_SINK_OF_CELL * _board->cell_size()}, duration);
  t.parallel().tween_method([view](float a) { view->set_opacity(a); }, view->get_opacity(), 0.0f, duration);
  t.callback([view] { view->queue_free(); });
}

void BoardView::burst(Vec2 at, RgbColor color, int count, float speed) {
  auto* b = create_child<ParticleBurst>(_looks, &_services);
  // `at` is in cells, fractions included, and is turned into the view's coordinates here.
  b->burst(_board->cell_to_pos(at), to_color(color), count, speed);
}

void BoardView::lightning_bolts(Cell origin, std::span<const Cell> targets) {
  if (targets.empty()) return;
  std::vector<Vec2> points;
  // The targets are turned into points during the call, so the caller's span need not outlive it.
  points.reserve(targets.size());
  for (Cell c : targets) points.push_back(_board->cell_to_pos(c.x, c.y));
  auto* bolts = create_child<LightningBolts>();
  bolts->strike(_board->cell_to_pos(origin.x, origin.y), points, _looks);
}

// --- highlights and the computer's move ---------------------------------------------------------

void BoardView::set_highlight(Cell cell, bool on) {
  // The piece is looked up afresh on each call, so switching off reaches whatever stands on the
  // cell by then and not necessarily the piece that was lit.
  if (PieceView* view = piece_view_at(cell)) view->set_selected(on);
}

eng::Task<> BoardView::show_ai_swipe_hint(int x, int y, Cell dir, double duration) {
  if (!Board::in_bounds(x, y)) co_return;
  const Cell target{x + dir.x, y + dir.y};
  // Held as references, because a piece can be destroyed during the wait. A target off the board
  // gives an empty one, and the arrow is shown all the same.
  const eng::ObjectRef<PieceView> first(piece_view_at({x, y}));
  const eng::ObjectRef<PieceView> second(piece_view_at(target));
  if (PieceView* p = first.get()) p->set_selected(true);
  if (PieceView* p = second.get()) p->set_selected(true);
  // Off the board the arrow still reaches one cell along the step: cell_to_pos goes on past the edge.
  _arrow->show_between(_board->cell_to_pos(x, y), _board->cell_to_pos(target.x, target.y), _board->cell_size());
  SwipeArrow* arrow = _arrow;
  eng::Tween& pulse = arrow->create_tween();
  // Two loops of two quarter-length fades fill the duration exactly: for 0.8 s that is four fades
  // of 0.2 s.
  pulse.set_loops(2);
  pulse.tween_method([arrow](float a) { arrow->set_line_alpha(a); }, 1.0f, 0.35f, duration / 4.0);
  pulse.tween_method([arrow](float a) { arrow->set_line_alpha(a); }, 0.35f, 1.0f, duration / 4.0);

  // The pulse ends with the wait; a tween that has finished may already be gone, so it is held by id.
  const eng::ObjectRef<eng::Tween> pulse_ref(pulse);
  const eng::ObjectRef<BoardView> self(*this);
  co_await eng::wait(_clock, duration);
  // The view can be destroyed while this waits; from here on its members may be touched only if it
  // still exists.
  if (!self) co_return;
  if (PieceView* p = first.get()) p->set_selected(false);
  if (PieceView* p = second.get()) p->set_selected(false);
  // Stopped before the arrow is cleared, so a late step of the pulse cannot dim the line after
  // clear has reset its alpha.
  if (eng::Tween* t = pulse_ref.get()) t->kill();
  _arrow->clear();
}

SwipeArrow::SwipeArrow() : eng::Node2D("Arrow") { set_z_index(2); }

void SwipeArrow::show_between(Vec2 from, Vec2 to, float cell_size) {
  _from = from;
  _to = to;
  _cell_size = cell_size;
  // Starts at full strength, whatever alpha an earlier pulse left behind.
  _line_alpha = 1.0f;
  _showing = true;
}

void SwipeArrow::clear() {
  _showing = false;
  _line_alpha = 1.0f;
}

std::array<Vec2, 3> SwipeArrow::head() const {
  const Vec2 delta = _to - _from;
  const float len = delta.length();
  // Two equal points have no direction; the head then points right instead of dividing by zero.
  const Vec2 d = len > 0.0f ? delta / len : Vec2{1.0f, 0.0f};
  const Vec2 p{-d.y, d.x};
  const float s = HEAD_OF_CELL * _cell_size;
  // Each wing lies s back and s to the side, 45 degrees off the shaft. With s = 20, an arrow from
  // (0, 0) to (80, 0) gets (60, 20), (80, 0) and (60, -20).
  return {_to - d * s + p * s, _to, _to - d * s - p * s};
}

void SwipeArrow::draw(eng::Canvas& canvas) {
  if (!_showing) return;
  // Just the shaft follows the pulsing alpha; the head below keeps its full colour.
  round_line(canvas, _from, _to, COLOR.with_alpha(COLOR.a * _line_alpha), WIDTH);
  const std::array<Vec2, 3> h = head();
  canvas.draw_polyline(h, COLOR, WIDTH);
  for (const Vec2& v : h) canvas.draw_circle(v, WIDTH / 2.0f, COLOR);
}

// --- drawing ------------------------------------------------------------------------------------

Rect2 BoardView::pieces_clip() const {
  // From the inner edge of the frame's rim (the wider of its two widths) down. Open to the sides
  // and below: a grown or glowing piece at the edge still shows whole there.
  constexpr float FAR = 1.0e5f;
  const Rect2 grid = _board_rect();
  // A piece gets this clip once, when it is added, so a top that followed the rim's current width
  // would go stale as soon as a fever began.
  const float top = grid.position.y - FRAME_GROW + RIM_STRONG_WIDTH;
  return {-FAR, top, 2.0f * FAR, FAR};
}

Rect2 BoardView::_board_rect() const {
  const float cs = _board->cell_size();
  const float w = static_cast<float>(Board::WIDTH) * cs;
  const float h = static_cast<float>(Board::HEIGHT) * cs;
  // Centred on the view's origin, so the view's position is the middle of the board: eight cells
  // of 80 run from -320 to 320.
  return {-w / 2.0f, -h / 2.0f, w, h};
}

void BoardView::draw(eng::Canvas& canvas) {
  // Painted from back to front after this test: halo, shadow, frame, rim, tiles, portals. The
  // board is checked first because it may be gone before the view.
  if (!_built || !_board_ref) return;
  const Rect2 grid = _board_rect();
  if (_board->fever_active) {
    // The halo glows: added to the background it reads as light, where mixed in it turns brown.
    const float a = 0.38f + 0.18f * static_cast<float>(std::sin(7.0 * _fever_pulse));
    // The alpha swings between 0.20 and 0.56, about once every 0.9 s. The pop below must match
    // this push, or the black shadow would be added too and leave no trace.
    canvas.push_blend(eng::BlendMode::ADD);
    canvas.draw_rect(grid.grown(FEVER_HALO_GROW), FEVER_HALO.with_alpha(a));
    canvas.pop_blend();
  }
  // Reaches 8 past the grid on the left and right, 4 above and 12 below, so the shadow seems to
  // fall downward.
  canvas.draw_rect({grid.position - Vec2{8.0f, 4.0f}, grid.size + Vec2{16.0f, 16.0f}}, SHADOW);
  const Rect2 frame = grid.grown(FRAME_GROW);
  canvas.draw_rect(frame, FRAME);
  // Fever wins over hammer mode: while both are on, the rim shows the fever colour.
  if (_board->fever_active) {
    canvas.draw_rect_lines(frame, RIM_FEVER, RIM_STRONG_WIDTH);
  } else if (_board->hammer_mode) {
    canvas.draw_rect_lines(frame, RIM_TARGET, RIM_STRONG_WIDTH);
  } else {
    canvas.draw_rect_lines(frame, RIM_CALM, RIM_CALM_WIDTH);
  }
  _draw_tiles(canvas, grid);
  if (!_portal_pairs.empty()) _draw_portals(canvas, grid);
}

// The tiles never change: one picture for the whole grid.
void BoardView::_draw_tiles(eng::Canvas& canvas, Rect2 grid) {
  const float cs = _board->cell_size();
  char key[32];
  // The rounded cell size is part of the key, so a new size gets its own picture, while sizes such
  // as 80.2 and 80.4 share one. The longest int still fits the buffer.
  std::snprintf(key, sizeof key, "board:tiles:%d", static_cast<int>(std::lround(cs)));
  canvas.draw_cached(
      key, grid.size,
      [cs](eng::Canvas& c) {
        // The picture has its own origin at its top left corner, so tiles are counted from 0 here;
        // the last argument puts it on the centred grid.
        for (int x = 0; x < Board::WIDTH; ++x) {
          for (int y = 0; y < Board::HEIGHT; ++y) {
            const Rect2 tile{static_cast<float>(x) * cs + TILE_INSET, static_cast<float>(y) * cs + TILE_INSET,
                             cs - 2.0f * TILE_INSET, cs - 2.0f * TILE_INSET};
            c.draw_rect(tile, (x + y) % 2 == 0 ? TILE_EVEN : TILE_ODD);
          }
        }
      },
      grid);
}

void BoardView::_draw_portals(eng::Canvas& canvas, Rect2 grid) {
  const float cs = _board->cell_size();
  // Swings between 0.44 and 1, about once every 1.4 s.
  const float pulse = 0.72f + 0.28f * static_cast<float>(std::sin(4.5 * _portal_t));
  // The line between rows SPLIT - 1 and SPLIT, where a piece changes columns.
  const float seam = grid.position.y + static_cast<float>(Board::SPLIT) * cs;
  canvas.draw_line({grid.position.x, seam}, {grid.position.x + grid.size.x, seam}, SEAM.with_alpha(0.55f * pulse),
                   3.0f);
  constexpr float BAR_OF_CELL = 0.72f;
  constexpr float BAR_HEIGHT = 6.0f;
  constexpr float RING_OF_CELL = 0.41f;
  constexpr float RING_WIDTH = 2.5f;
  constexpr float CHEVRON_WIDTH = 2.2f;
  enum class Gate { EXIT, ENTRY };
  // An exit is drawn above the seam and an entry below it. Each bar is 6 high and stays 1 clear of
  // the seam, and the ring is centred in the adjoining cell.
  auto gate = [&](int column, Color color, Gate kind) {
    const float cx = _board->cell_to_pos(column, 0).x;
    const float side = kind == Gate::EXIT ? -1.0f : 1.0f;
    const float bar_top = kind == Gate::EXIT ? seam - 7.0f : seam + 1.0f;
    canvas.draw_rect({cx - BAR_OF_CELL * cs / 2.0f, bar_top, BAR_OF_CELL * cs, BAR_HEIGHT}, color);
    canvas.draw_circle_lines({cx, seam + side * 0.5f * cs}, RING_OF_CELL * cs, color.with_alpha(0.55f * pulse),
                             RING_WIDTH);
    const Vec2 o{cx, seam};
    // Both chevrons point down, the way pieces fall: the tip lies 9 below the ends.
    const std::array<Vec2, 3> chevron = kind == Gate::EXIT
                                            ? std::array<Vec2, 3>{o + Vec2{-8, -14}, o + Vec2{0, -5}, o + Vec2{8, -14}}
                                            : std::array<Vec2, 3>{o + Vec2{-8, 7}, o + Vec2{0, 16}, o + Vec2{8, 7}};
    canvas.draw_polyline(chevron, Color::WHITE, CHEVRON_WIDTH);
  };
  for (std::size_t i = 0; i < _portal_pairs.size(); ++i) {
    const auto [a, b] = _portal_pairs[i];
    const Color ab = CHANNEL_A[i % 2];
    const Color ba = CHANNEL_B[i % 2];
    // A pair works both ways, so it gets four gates. Pieces leaving column a above the seam enter
    // b below it in one colour, and those from b to a use the other. The colours repeat every two
    // pairs, so the third pair looks like the first.
    gate(a, ab, Gate::EXIT);
    gate(b, ab, Gate::ENTRY);
    gate(b, ba, Gate::EXIT);
    gate(a, ba, Gate::ENTRY);
  }
}

}  // namespace vx
