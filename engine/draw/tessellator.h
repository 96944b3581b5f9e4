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
  // An open line with a width and a colour per point, mitred joins and butt ends; each point's
  // colour and width blend into the next along the segment. Where a point is thinner than the
  // fringe, its peak alpha carries the width, as in stroke.
  void stroke_tapered(Mesh& mesh, const Vec2* points, const float* widths, const SDL_Color* colors, int count,
                      float fringe);
  // A circle as a regular polygon of `segments` corners, the first at angle 0: the same triangles
  // fill_convex makes of those corners, built straight from a unit circle table, since every corner
  // normal of a regular polygon points away from the centre.
  void fill_circle(Mesh& mesh, Vec2 center, float radius, int segments, SDL_Color color, float fringe);
  // One textured quad, corners clockwise from the top-left.
  static void textured_quad(Mesh& mesh, const Vec2 corners[4], const Vec2 uvs[4], SDL_Color color);

  // The corners of a regular polygon with `segments` corners on the unit circle, from angle 0 and
  // growing clockwise on screen. Each count is computed once; the pointer stays valid while this
  // tessellator lives. At least 3 and at most MAX_TABLE_SEGMENTS corners.
  static constexpr int MAX_TABLE_SEGMENTS = 512;
  const Vec2* unit_circle(int segments);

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
  // Triangles over 2 * count vertices from base, inner and outer ring interleaved: the interior as
  // a fan over the inner ring, then one quad per edge of the fringe.
  static void _ring_indices(Mesh& mesh, int base, int count);
  // Two triangles per edge between the inner and the outer ring, written from idx on.
  static void _fringe_quads(int* idx, int base, int count);

  // Scratch buffers reused from shape to shape.
  std::vector<Vec2> _pts;
  std::vector<SDL_Color> _cols;
  std::vector<float> _widths;
  std::vector<Vec2> _edge_normals;
  std::vector<Vec2> _normals;
  std::vector<int> _ring;
  std::vector<int> _triangles;
  std::vector<std::vector<Vec2>> _unit_circles;  // by corner count
};

}  // namespace eng
