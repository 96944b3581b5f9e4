// Turns outlines in screen space into antialiased triangles.
//
// Antialiasing comes from geometry, not from multisampling: every filled shape gets a ring of
// `fringe` pixels around its edge whose outer vertices carry alpha 0, so the rasteriser blends the
// edge from full colour to nothing over about one pixel.
//
//        outer (alpha 0)  o-----------o
//                         |  fringe   |
//        inner (colour)   |  x-----x  |    the interior is a fan over the inner ring,
//                         |  |     |  |    the fringe is one quad per edge
//                         |  x-----x  |
//                         o-----------o
//
// Vertex normals are the average of the two edge normals, scaled so that the offset lands on both
// offset edges (a miter), but the scale is clamped: at a sharp corner the ring is cut short instead
// of shooting a spike out of the shape. Points may wind either way; the normals follow the winding.
#pragma once

#include "engine/core/math.h"
#include "engine/draw/mesh.h"

#include <SDL2/SDL_pixels.h>

#include <vector>

namespace eng {

enum class PolylineMode { OPEN, CLOSED };

class Tessellator {
public:
  // The longest a corner normal may grow, as a multiple of the offset. 2 keeps every vertex
  // within twice the fringe (or half the stroke width) of its corner.
  static constexpr float MAX_MITER = 2.0f;

  // A convex polygon in one colour. With fringe 0 there is no alpha ring.
  void fill_convex(Mesh& mesh, const Vec2* points, int count, SDL_Color color, float fringe);
  // A convex polygon with a colour per vertex (count colours).
  void fill_convex(Mesh& mesh, const Vec2* points, const SDL_Color* colors, int count, float fringe);
  // A simple polygon that may be concave: ear clipping inside, the same fringe around.
  void fill_concave(Mesh& mesh, const Vec2* points, int count, SDL_Color color, float fringe);
  void fill_concave(Mesh& mesh, const Vec2* points, const SDL_Color* colors, int count, float fringe);
  // A line of the given width through the points, with mitred (clamped) joins and butt ends.
  void stroke(Mesh& mesh, const Vec2* points, int count, PolylineMode mode, float width, SDL_Color color,
              float fringe);
  // One textured quad, corners clockwise from the top-left.
  static void textured_quad(Mesh& mesh, const Vec2 corners[4], const Vec2 uvs[4], SDL_Color color);

  // Whether the polygon turns the same way at every corner.
  static bool is_convex(const Vec2* points, int count);

private:
  enum class Shape { CONVEX, CONCAVE };
  void _fill(Mesh& mesh, const Vec2* points, const SDL_Color* colors, int color_count, int count, float fringe,
             Shape shape);
  // Copies points into _pts without repeated neighbours (and without a last point equal to the first).
  int _dedupe(const Vec2* points, const SDL_Color* colors, int color_count, int count, bool closed);
  void _corner_normals(int count, bool closed);
  void _ear_clip(int count, float orientation);

  // Scratch buffers reused from shape to shape.
  std::vector<Vec2> _pts;
  std::vector<SDL_Color> _cols;
  std::vector<Vec2> _edge_normals;
  std::vector<Vec2> _normals;
  std::vector<int> _ring;
  std::vector<int> _triangles;
};

}  // namespace eng
