// PiecePainter: the vector art of every board piece (the six faceted gems, the five specials, the
// covers and the three blockers), painted around the piece's centre from circles, lines and
// polygons. Painting reads only the look record, so the same picture can go into a texture once
// (pieces that hold still) or straight onto the canvas every frame (pieces that move by themselves).
#pragma once

#include "engine/core/math.h"
#include "engine/draw/color.h"
#include "game/board/piece_types.h"

#include <array>

namespace eng {
class Canvas;
}

namespace vx {

// Everything that changes a piece's pixels.
struct PieceLook {
  int gem = PieceTypes::NO_GEM;
  Special special = Special::NONE;
  Obstacle obstacle = Obstacle::NONE;
  int obstacle_hp = 0;
  float glow = 0.0f;    // selection glow, 0..1
  float spin = 0.0f;    // running phase of a special's motion
  float idle_t = 0.0f;  // running phase of idle motion (twinkle, slime, chest)
  bool low_graphics = false;
  // When 0 or more, the twinkle's size factor to paint instead of the one of idle_t (a cached
  // picture keeps one of a few sizes).
  float twinkle = -1.0f;
};

class PiecePainter {
public:
  // The piece radius as a fraction of the cell edge.
  static constexpr float RADIUS_OF_CELL = 0.41f;
  static constexpr int MAX_OUTLINE_POINTS = 14;

  struct Outline {
    std::array<eng::Vec2, MAX_OUTLINE_POINTS> points{};
    int count = 0;
  };

  // The whole piece in its drawing order, centred on (0, 0).
  static void paint(eng::Canvas& canvas, const PieceLook& look, float cell_size);

  // The layers one at a time, for pieces drawn partly from textures.
  static void paint_glow(eng::Canvas& canvas, const PieceLook& look, float r);
  static void paint_body(eng::Canvas& canvas, const PieceLook& look, float r);
  static void paint_overlay(eng::Canvas& canvas, const PieceLook& look, float r);
  static void paint_blocker(eng::Canvas& canvas, const PieceLook& look, float r);

  static void paint_faceted_gem(eng::Canvas& canvas, const PieceLook& look, float r);
  static void paint_bomb(eng::Canvas& canvas, const PieceLook& look, float r);
  static void paint_lightning(eng::Canvas& canvas, const PieceLook& look, float r);
  static void paint_rainbow(eng::Canvas& canvas, const PieceLook& look, float r);
  static void paint_rocket(eng::Canvas& canvas, const PieceLook& look, float r, bool vertical);
  static void paint_ice_overlay(eng::Canvas& canvas, float r);
  static void paint_slime_overlay(eng::Canvas& canvas, const PieceLook& look, float r);
  static void paint_crate(eng::Canvas& canvas, float r);
  static void paint_stone(eng::Canvas& canvas, int obstacle_hp, float r);
  static void paint_treasure(eng::Canvas& canvas, const PieceLook& look, float r);

  // The gem's outline, clockwise on screen, for radius r.
  static Outline shape_points(int gem, float r);
  // The gem's colour as a drawing colour; grey for none.
  static eng::Color base_color(int gem);
  // The twinkle's size factor at an idle phase.
  static float twinkle(float idle_t, int gem);
  // Whether the caustic is painted: never for fewer than 3 table points (the sapphire).
  static bool has_caustic(int gem, bool low_graphics);
};

}  // namespace vx
