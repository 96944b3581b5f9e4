// A piece's drawing (from cached textures where it holds still), its per-frame phases and its six
// animations.
#include "game/board/view/piece_view.h"

#include "engine/draw/canvas.h"
#include "engine/draw/transform_2d.h"
#include "game/board/view/fall_trail.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vx {

namespace {

using eng::Ease;
using eng::Trans;
using eng::Vec2;

constexpr float MOVE_STRETCH_LONG = 1.15f;
constexpr float MOVE_STRETCH_SHORT = 0.9f;
constexpr float STILL_DISTANCE_PX = 0.01f;
constexpr float LANDING_HOP_PX = 4.0f;
constexpr float DESTROY_SCALE = 1.4f;

enum Layer : int { BODY, ICE, BLOCKER, WHOLE };

// Phases in a picture's key, to 1/4096 rad: pictures that share a key differ by far less than a
// pixel of any motion the phases drive.
long phase_key(float phase) { return std::lround(static_cast<double>(phase) * 4096.0); }

// The twinkle's size (0.4 to 1) as one of a few levels.
int twinkle_level(const PieceLook& look) {
  const float w = PiecePainter::twinkle(look.idle_t, look.gem);
  const int top = PieceView::TWINKLE_LEVELS - 1;
  return std::clamp(static_cast<int>(std::lround((w - 0.4f) / 0.6f * static_cast<float>(top))), 0, top);
}

// The twinkle size a cached gem is painted with: that of its level.
float cached_twinkle(const PieceLook& look) {
  const int level = twinkle_level(look);
  return 0.4f + 0.6f * static_cast<float>(level) / static_cast<float>(PieceView::TWINKLE_LEVELS - 1);
}

}  // namespace

PieceView::PieceView(const Piece& piece, float cell_size, const PieceSettings& settings, float idle_phase)
    : eng::Node2D("Piece"), _piece(piece), _cell_size(cell_size), _settings(settings), _idle_t(idle_phase),
      _drawn_idle_t(idle_phase) {}

void PieceView::set_piece(const Piece& piece) {
  _piece = piece;
  if (_piece.is_blocker()) _selected = false;
  _redraw();
}

FallTrail* PieceView::trail() const { return _trail.get(); }

bool PieceView::moves_by_itself() const {
  if (_piece.obstacle == Obstacle::TREASURE || _piece.obstacle == Obstacle::SLIME) return true;
  if (_piece.is_blocker()) return false;
  return _piece.has_special() || _selected || _glow > 0.0f;
}

PieceLook PieceView::look() const {
  PieceLook l;
  l.gem = _piece.gem;
  l.special = _piece.special;
  l.obstacle = _piece.obstacle;
  l.obstacle_hp = _piece.obstacle_hp;
  l.glow = _piece.is_blocker() ? 0.0f : _glow;
  l.spin = _spin;
  l.idle_t = _drawn_idle_t;
  l.low_graphics = _settings.low_graphics;
  return l;
}

void PieceView::process(double dt) {
  const float d = static_cast<float>(dt);
  _idle_t += IDLE_RATE * d;
  bool redraw = false;
  if (_piece.has_special()) {
    _spin += SPIN_RATE * d;
    redraw = true;
  }
  if (_piece.is_slime() || _piece.is_treasure()) redraw = true;
  if (_selected) {
    _glow = std::min(1.0f, _glow + GLOW_RATE * d);
    redraw = true;
  } else if (_glow > 0.0f) {
    _glow = std::max(0.0f, _glow - GLOW_RATE * d);
    redraw = true;
  }
  if (redraw) _redraw();
}

// --- drawing ------------------------------------------------------------------------------------

void PieceView::_draw_cached(eng::Canvas& canvas, const PieceLook& look, int layer) {
  const int px = static_cast<int>(std::lround(_cell_size));
  const float side = std::ceil(_cell_size * TEXTURE_OF_CELL);
  switch (layer) {
    case BODY: {
      // A plain gem keeps one of a few twinkle sizes, so each colour needs only a handful of pictures.
      const int level = twinkle_level(look);
      std::snprintf(_key.data(), _key.size(), "piece:gem:%d:%d:%d:%d", look.gem, px, look.low_graphics ? 1 : 0,
                    look.low_graphics ? 0 : level);
      break;
    }
    case ICE: std::snprintf(_key.data(), _key.size(), "piece:ice:%d", px); break;
    case WHOLE:
      std::snprintf(_key.data(), _key.size(), "piece:whole:%d:%d:%d:%d:%d:%d:%ld:%ld", px, look.gem,
                    static_cast<int>(look.special), static_cast<int>(look.obstacle), look.obstacle_hp,
                    look.low_graphics ? 1 : 0, phase_key(look.spin), phase_key(look.idle_t));
      break;
    default:
      std::snprintf(_key.data(), _key.size(), "piece:%s:%d", look.obstacle == Obstacle::CRATE ? "crate"
                                                             : look.obstacle_hp <= 1          ? "stone1"
                                                                                              : "stone2",
                    px);
      break;
  }
  // The picture depends only on what the key names: paint it from a look rebuilt from the key. The
  // painter captures only `this`, so handing it over allocates nothing.
  _still = look;
  _still.glow = 0.0f;
  if (layer == BODY) _still.twinkle = cached_twinkle(look);
  _paint_layer = layer;
  canvas.draw_cached(
      std::string_view(_key.data()), {side, side},
      [this](eng::Canvas& c) {
        const float edge = std::ceil(_cell_size * TEXTURE_OF_CELL);
        const float r = PiecePainter::RADIUS_OF_CELL * _cell_size;
        c.push_transform(eng::Transform2D::translation({edge / 2.0f, edge / 2.0f}));
        if (_paint_layer == BODY) PiecePainter::paint_faceted_gem(c, _still, r);
        if (_paint_layer == ICE) PiecePainter::paint_ice_overlay(c, r);
        if (_paint_layer == BLOCKER) PiecePainter::paint_blocker(c, _still, r);
        if (_paint_layer == WHOLE && _still.obstacle == Obstacle::TREASURE) PiecePainter::paint_treasure(c, _still, r);
        if (_paint_layer == WHOLE && _still.obstacle != Obstacle::TREASURE) {
          PiecePainter::paint_body(c, _still, r);
          PiecePainter::paint_overlay(c, _still, r);
        }
        c.pop_transform();
      },
      {-side / 2.0f, -side / 2.0f, side, side});
}

// A piece that fades (vanishing, a chest being collected) fades as one picture: drawn layer by
// layer at part opacity, its dark shadows and outlines would show through the lighter layers above
// them and the piece would darken instead of fading. Plain gems, crates and stones are one cached
// picture anyway; the others are painted whole into the cache once, as they stood when the fade
// began, and that picture takes the opacity. The glow is light and is added on its own.
void PieceView::_draw_faded(eng::Canvas& canvas, const PieceLook& look) {
  if (!_faded) {
    _faded = true;
    _fade_look = look;
    _fade_look.glow = 0.0f;
    // A gem keeps the twinkle its cached picture showed, so the fade starts from what was on screen.
    if (!_piece.has_special()) _fade_look.twinkle = cached_twinkle(look);
  }
  _draw_cached(canvas, _fade_look, WHOLE);
}

void PieceView::draw(eng::Canvas& canvas) {
  const PieceLook l = look();
  const float r = PiecePainter::RADIUS_OF_CELL * _cell_size;
  const bool fading = canvas.modulate().a < 1.0f;
  if (!fading) _faded = false;
  if (_piece.is_blocker()) {
    if (_piece.is_treasure()) {
      if (fading) {
        _draw_faded(canvas, l);
      } else {
        PiecePainter::paint_treasure(canvas, l, r);
      }
    } else {
      _draw_cached(canvas, l, BLOCKER);
    }
    return;
  }
  PiecePainter::paint_glow(canvas, l, r);
  if (fading && (_piece.has_special() || _piece.obstacle != Obstacle::NONE)) {
    _draw_faded(canvas, l);
    return;
  }
  if (_piece.has_special()) {
    PiecePainter::paint_body(canvas, l, r);
  } else {
    _draw_cached(canvas, l, BODY);
  }
  if (_piece.obstacle == Obstacle::ICE) _draw_cached(canvas, l, ICE);
  if (_piece.is_slime()) PiecePainter::paint_slime_overlay(canvas, l, r);
}

// --- animations ---------------------------------------------------------------------------------

eng::Tween& PieceView::_tween_scale(eng::Tween& tween, Vec2 to, double time) {
  tween.tween_vec2([this] { return get_scale(); }, [this](Vec2 s) { set_scale(s); }, to, time);
  return tween;
}

void PieceView::set_selected(bool selected) {
  if (_piece.is_blocker() || selected == _selected) return;
  _selected = selected;
  eng::Tween& t = create_tween();
  t.set_trans(Trans::BACK).set_ease(Ease::OUT);
  const float s = selected ? SELECTED_SCALE : 1.0f;
  _tween_scale(t, {s, s}, SELECT_TIME);
}

void PieceView::animate_hit_crack() {
  _redraw();
  eng::Tween& t = create_tween();
  t.set_trans(Trans::LINEAR);
  _tween_scale(t, {1.16f, 0.86f}, 0.06);
  _tween_scale(t, {1.0f, 1.0f}, 0.1);
}

eng::Tween& PieceView::animate_move_to(Vec2 target, double time) {
  eng::Tween& t = create_tween();
  t.set_trans(Trans::QUAD).set_ease(Ease::OUT);
  const Vec2 d = target - get_position();
  t.tween_vec2([this] { return get_position(); }, [this](Vec2 p) { set_position(p); }, target, time);
  if (d.length() > STILL_DISTANCE_PX) {
    const Vec2 stretch = std::abs(d.x) > std::abs(d.y) ? Vec2{MOVE_STRETCH_LONG, MOVE_STRETCH_SHORT}
                                                       : Vec2{MOVE_STRETCH_SHORT, MOVE_STRETCH_LONG};
    t.parallel();
    _tween_scale(t, stretch, time / 2.0);
    _tween_scale(t, {1.0f, 1.0f}, time / 2.0);
  }
  return t;
}

eng::Tween& PieceView::animate_fall_to(Vec2 target, double time) {
  eng::Node* parent = get_parent();
  if (parent && !_settings.low_graphics && _piece.gem >= 0) {
    if (FallTrail* old = _trail.get()) old->stop();
    auto* trail = parent->create_child<FallTrail>();
    trail->set_clip_rect(get_clip_rect());  // both sit in the parent: the piece's window fits the trail
    const RgbColor c = PieceTypes::color_for(_piece.gem);
    trail->setup(*this, {c.r, c.g, c.b, 1.0f}, TRAIL_WIDTH_OF_CELL * _cell_size);
    _trail = eng::ObjectRef<FallTrail>(trail);
  }
  eng::Tween& t = create_tween();
  t.set_trans(Trans::QUAD).set_ease(Ease::IN);
  auto pos_get = [this] { return get_position(); };
  auto pos_set = [this](Vec2 p) { set_position(p); };
  t.tween_vec2(pos_get, pos_set, target, time);
  t.parallel();
  _tween_scale(t, {0.9f, 1.15f}, 0.6 * time);
  _tween_scale(t, {1.14f, 0.86f}, 0.05);
  t.tween_vec2(pos_get, pos_set, target - Vec2{0.0f, LANDING_HOP_PX}, 0.05);
  t.parallel();
  _tween_scale(t, {1.0f, 1.0f}, 0.08);
  t.tween_vec2(pos_get, pos_set, target, 0.05);
  const eng::ObjectRef<FallTrail> trail = _trail;
  t.callback([trail] {
    if (FallTrail* f = trail.get()) f->stop();
  });
  return t;
}

void PieceView::animate_spawn() {
  set_scale({0.0f, 0.0f});
  eng::Tween& t = create_tween();
  t.set_trans(Trans::BACK).set_ease(Ease::OUT);
  _tween_scale(t, {1.0f, 1.0f}, SPAWN_TIME);
}

eng::Tween& PieceView::animate_destroy() {
  eng::Tween& t = create_tween();
  t.set_trans(Trans::LINEAR);
  _tween_scale(t, {DESTROY_SCALE, DESTROY_SCALE}, DESTROY_TIME);
  t.parallel().tween_method([this](float a) { set_opacity(a); }, get_opacity(), 0.0f, DESTROY_TIME);
  return t;
}

}  // namespace vx
