// PieceView: the node that draws one board piece and runs its animations. It keeps a copy of the
// piece record (the board owns the real one and cues every change by id), the selection glow and
// the two running phases of its self-moving looks.
//
// Pieces that hold still (plain gems, ice, crates, stones) are painted once into the texture cache
// by kind, size and state and drawn as one quad; only what moves by itself each frame (specials,
// slime, chests, the selection glow) is tessellated every frame. A piece that fades is drawn as one
// cached picture under its opacity, never layer by layer. Animations are tweens on the node; the
// board never waits on them.
#pragma once

#include "engine/core/object.h"
#include "engine/draw/canvas_item.h"
#include "engine/core/tween.h"
#include "game/board/piece.h"
#include "game/board/view/piece_painter.h"

#include <array>

namespace vx {

class FallTrail;

// The settings every piece reads at each drawing, refreshed once a frame by whoever hosts them.
struct PieceSettings {
  bool low_graphics = false;
};

class PieceView final : public eng::Node2D {
public:
  static constexpr float SELECTED_SCALE = 1.18f;
  static constexpr double SELECT_TIME = 0.12;
  static constexpr double SPAWN_TIME = 0.14;
  static constexpr double DESTROY_TIME = 0.15;
  static constexpr float GLOW_RATE = 6.5f;   // per second
  static constexpr float IDLE_RATE = 2.2f;   // idle phase per second
  static constexpr float SPIN_RATE = 1.8f;   // special phase per second
  static constexpr float TRAIL_WIDTH_OF_CELL = 0.45f;
  // Texture edge as a fraction of the cell: room for the soft shadow below a star tip (the glow is
  // never cached).
  static constexpr float TEXTURE_OF_CELL = 1.12f;
  static constexpr int TWINKLE_LEVELS = 8;

  // `settings` must outlive the piece. `idle_phase` comes from the looks generator.
  PieceView(const Piece& piece, float cell_size, const PieceSettings& settings, float idle_phase);

  // A new record for the piece (colour, special, obstacle or hit points changed): redrawn.
  void set_piece(const Piece& piece);
  const Piece& piece() const { return _piece; }

  // Selection on or off; ignored for a blocker and when unchanged.
  void set_selected(bool selected);
  bool is_selected() const { return _selected; }

  void animate_hit_crack();
  eng::Tween& animate_move_to(eng::Vec2 target, double time);
  eng::Tween& animate_fall_to(eng::Vec2 target, double time);
  void animate_spawn();
  eng::Tween& animate_destroy();

  float glow() const { return _glow; }
  float spin() const { return _spin; }
  float idle_t() const { return _idle_t; }
  // Whether this piece is tessellated each frame rather than drawn from textures.
  bool moves_by_itself() const;
  // The look the next draw paints.
  PieceLook look() const;
  // The trail of the fall in progress, if any.
  FallTrail* trail() const;

protected:
  void process(double dt) override;
  void draw(eng::Canvas& canvas) override;

private:
  eng::Tween& _tween_scale(eng::Tween& tween, eng::Vec2 to, double time);
  void _redraw() { _drawn_idle_t = _idle_t; }
  void _draw_cached(eng::Canvas& canvas, const PieceLook& look, int layer);
  void _draw_faded(eng::Canvas& canvas, const PieceLook& look);

  Piece _piece;
  float _cell_size;
  const PieceSettings& _settings;
  bool _selected = false;
  float _glow = 0.0f;
  float _spin = 0.0f;
  float _idle_t = 0.0f;
  float _drawn_idle_t = 0.0f;  // the idle phase at the last redraw: still pieces keep their twinkle
  eng::ObjectRef<FallTrail> _trail;
  std::array<char, 80> _key{};  // scratch for texture keys
  PieceLook _still;              // what a cached picture is painted from
  int _paint_layer = 0;
  bool _faded = false;  // a fade is under way and _fade_look is the picture it fades
  PieceLook _fade_look;
};

}  // namespace vx
