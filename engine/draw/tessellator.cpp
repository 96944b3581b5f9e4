// Antialiased tessellation of filled polygons and strokes.
//
// Index of this file:
//   1. helpers (normals, colours)
//   2. point clean-up and corner normals
//   3. filled polygons (convex fan or ear clipping, fringe ring)
//   4. strokes
//   5. textured quads
#include "engine/draw/tessellator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

// ---------------------------------------------------------------------------------------------------
// 1. helpers

namespace {

// Turns outlines, lines, circles and textured quads into vertices and indices appended to a Mesh.
// Outlines and lines go through one order of steps: the points are copied into _pts without near
// repeats, _corner_normals derives offset directions from them where offsets are needed, then
// vertices are written and joined by index. Fills also take the sign of the area to learn which
// side is outside, and concave ones pass through _ear_clip. The scratch vectors are shared, so
// each shape overwrites the last one's points. Circles skip those steps and scale a cached unit
// table.
constexpr float SAME_POINT_EPSILON2 = 1e-8f;

// Keeps red, green and blue, so that a fade towards this colour changes only alpha and does not
// darken the edge.
SDL_Color transparent_of(SDL_Color c) { return {c.r, c.g, c.b, 0}; }

SDL_Vertex vertex(Vec2 p, SDL_Color c) { return SDL_Vertex{{p.x, p.y}, c, {0.0f, 0.0f}}; }

// Shoelace sum: twice the area, with a sign that tells the winding. The unit square (0,0), (1,0),
// (1,1), (0,1) gives +2, which is clockwise on a screen whose y grows downwards; the reverse order
// gives -2.
float signed_area2(const std::vector<Vec2>& p, int n) {
  float area = 0.0f;
  for (int i = 0, j = n - 1; i < n; j = i++) area += p[j].cross(p[i]);
  return area;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// 2. point clean-up and corner normals

int Tessellator::_dedupe(const Vec2* points, const SDL_Color* colors, int color_count, int count, bool closed) {
  // With color_count 1 _cols stays empty and the caller uses its single colour; otherwise colors
  // must hold one entry per input point, and a dropped point drops its colour too.
  _pts.clear();
  _cols.clear();
  for (int i = 0; i < count; ++i) {
    // Compares with the last point kept, not the last one read, so a run of tiny steps still
    // yields a point once it has moved about 0.0001 (the limit is on the squared distance).
    if (!_pts.empty() && (points[i] - _pts.back()).length_squared() < SAME_POINT_EPSILON2) continue;
    _pts.push_back(points[i]);
    if (color_count > 1) _cols.push_back(colors[i]);
  }
  // The edge from last to first point exists only in a closed outline, so only there must the two
  // differ. The loop may leave a single point, hence the callers' checks on the returned count.
  if (closed) {
    while (_pts.size() > 1 && (_pts.back() - _pts.front()).length_squared() < SAME_POINT_EPSILON2) {
      _pts.pop_back();
      if (!_cols.empty()) _cols.pop_back();
    }
  }
  return static_cast<int>(_pts.size());
}

// Edge normals point to the left of travel scaled by `side`; corner normals are their clamped miters.
void Tessellator::_corner_normals(int count, bool closed) {
  // Reads _pts, so it must run after the clean-up, and with at least two points: an open line of
  // one would have no edge to take a normal from.
  _edge_normals.resize(static_cast<std::size_t>(count));
  _normals.resize(static_cast<std::size_t>(count));
  const int edges = closed ? count : count - 1;
  for (int i = 0; i < edges; ++i) {
    // Neighbours in _pts are never closer than the clean-up limit, so each edge has a direction to
    // normalise.
    const Vec2 d = (_pts[static_cast<std::size_t>((i + 1) % count)] - _pts[static_cast<std::size_t>(i)]).normalized();
    // Travel to the right, (1,0), gives (0,-1), which is up on screen.
    _edge_normals[static_cast<std::size_t>(i)] = Vec2{d.y, -d.x};
  }
  for (int i = 0; i < count; ++i) {
    Vec2 before, after;
    if (closed) {
      before = _edge_normals[static_cast<std::size_t>((i + count - 1) % count)];
      after = _edge_normals[static_cast<std::size_t>(i)];
    } else {
      // An end point has one edge and uses it on both sides, so its normal is square to the line
      // and the end is cut straight.
      before = _edge_normals[static_cast<std::size_t>(i > 0 ? i - 1 : 0)];
      after = _edge_normals[static_cast<std::size_t>(i < edges ? i : edges - 1)];
    }
    // The mean of two unit normals is shorter the sharper the turn, and 1/len is the stretch that
    // reaches both offset edges. Normals (0,-1) and (1,0) give m = (0.5,-0.5), len 0.707 and the
    // result (1,-1), which lies one unit out from either edge. The clamp sets in below len 0.5, a
    // turn of more than 120 degrees.
    const Vec2 m = (before + after) * 0.5f;
    const float len = m.length();
    // A full turn back (m == 0) has no miter: fall back to the edge's own normal.
    _normals[static_cast<std::size_t>(i)] =
        len < 1e-4f ? after : m * (std::min(1.0f / len, MAX_MITER) / len);
  }
}

// ---------------------------------------------------------------------------------------------------
// 3. filled polygons

bool Tessellator::is_convex(const Vec2* p, int n) {
  // A triangle cannot be concave, and fewer than three points make no polygon.
  if (n < 4) return n == 3;
  float sign = 0.0f;
  for (int i = 0; i < n; ++i) {
    const Vec2 a = p[i], b = p[(i + 1) % n], c = p[(i + 2) % n];
    const float turn = (b - a).cross(c - b);
    // Nearly straight corners have no reliable sign, so they neither set the direction nor break
    // it.
    if (std::fabs(turn) < 1e-6f) continue;
    if (sign == 0.0f) {
      sign = turn;
    } else if ((turn > 0.0f) != (sign > 0.0f)) {
      return false;
    }
  }
  return true;
}

// The single colour is passed as an array of one; color_count 1 tells _fill not to index it by
// point.
void Tessellator::fill_convex(Mesh& mesh, const Vec2* points, int count, SDL_Color color, float fringe) {
  _fill(mesh, points, &color, 1, count, fringe, Shape::CONVEX);
}

void Tessellator::fill_convex(Mesh& mesh, const Vec2* points, const SDL_Color* colors, int count, float fringe) {
  _fill(mesh, points, colors, count, count, fringe, Shape::CONVEX);
}

// The caller chooses between convex and concave; _fill does not test the outline. A concave shape
// sent through fill_convex would get fan triangles outside its outline.
void Tessellator::fill_concave(Mesh& mesh, const Vec2* points, int count, SDL_Color color, float fringe) {
  _fill(mesh, points, &color, 1, count, fringe, Shape::CONCAVE);
}

void Tessellator::fill_concave(Mesh& mesh, const Vec2* points, const SDL_Color* colors, int count, float fringe) {
  _fill(mesh, points, colors, count, count, fringe, Shape::CONCAVE);
}

// Cuts off one corner at a time and writes its triangle to _triangles as indices into _pts. Each
// cut gives one triangle and the closing fan gives the rest, n - 2 in all. A square in order
// 0,1,2,3 first yields (3,0,1), then the remaining (1,2,3).
void Tessellator::_ear_clip(int n, float orientation) {
  _triangles.clear();
  _ring.resize(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) _ring[static_cast<std::size_t>(i)] = i;
  // _ring lists the corners not yet cut; this maps a place in that list to its point.
  auto at = [&](int ring_index) { return _pts[static_cast<std::size_t>(_ring[static_cast<std::size_t>(ring_index)])]; };
  int left = n;
  int guard = 0;
  int i = 0;
  while (left > 3) {
    const int ip = (i + left - 1) % left, in = (i + 1) % left;
    const Vec2 a = at(ip), b = at(i), c = at(in);
    // Multiplying by orientation makes a convex corner positive for either winding. Reflex and
    // straight corners fail the strict test and wait until cuts around them change their angle.
    bool ear = (b - a).cross(c - b) * orientation > 0.0f;
    for (int k = 0; ear && k < left; ++k) {
      if (k == ip || k == i || k == in) continue;
      const Vec2 p = at(k);
      // Only a corner strictly inside the triangle blocks the ear; one lying on its border does
      // not.
      if ((b - a).cross(p - a) * orientation > 0.0f && (c - b).cross(p - b) * orientation > 0.0f &&
          (a - c).cross(p - c) * orientation > 0.0f)
        ear = false;
    }
    if (ear) {
      _triangles.push_back(_ring[static_cast<std::size_t>(ip)]);
      _triangles.push_back(_ring[static_cast<std::size_t>(i)]);
      _triangles.push_back(_ring[static_cast<std::size_t>(in)]);
      _ring.erase(_ring.begin() + i);
      --left;
      guard = 0;
      // After the erase, i already names the corner that followed the cut one, unless that was the
      // last in the list.
      if (i >= left) i = 0;
      continue;
    }
    // guard counts corners tried since the last cut and is reset by each cut, so the loop ends
    // even when no ear is left.
    i = (i + 1) % left;
    // A full pass without an ear means the outline crosses itself: close the rest as a fan.
    if (++guard > left) break;
  }
  // After a normal run three corners remain and this adds the one last triangle.
  for (int k = 1; k + 1 < left; ++k) {
    _triangles.push_back(_ring[0]);
    _triangles.push_back(_ring[static_cast<std::size_t>(k)]);
    _triangles.push_back(_ring[static_cast<std::size_t>(k + 1)]);
  }
}

void Tessellator::_fill(Mesh& mesh, const Vec2* points, const SDL_Color* colors, int color_count, int count,
                        float fringe, Shape shape) {
  // The count can shrink here, so everything below uses n and _pts, not count and points.
  const int n = _dedupe(points, colors, color_count, count, true);
  if (n < 3) return;
  const float area2 = signed_area2(_pts, n);
  // An outline without area has no inside and no usable orientation; the mesh is left untouched.
  if (std::fabs(area2) < 1e-6f) return;
  const float orientation = area2 > 0.0f ? 1.0f : -1.0f;
  auto color_of = [&](int i) { return color_count > 1 ? _cols[static_cast<std::size_t>(i)] : colors[0]; };

  const int interior = shape == Shape::CONVEX ? 3 * (n - 2) : 0;
  // Must run before the index count is taken, since _triangles holds the previous concave shape
  // until then.
  if (shape == Shape::CONCAVE) _ear_clip(n, orientation);
  const int interior_indices = shape == Shape::CONVEX ? interior : static_cast<int>(_triangles.size());
  // Taken before the vertices are added: mesh indices count from the start of the whole mesh, not
  // of this shape.
  const int base = mesh.vertices.size();

  if (fringe <= 0.0f) {
    SDL_Vertex* v = mesh.vertices.extend(n);
    for (int i = 0; i < n; ++i) v[i] = vertex(_pts[static_cast<std::size_t>(i)], color_of(i));
    int* idx = mesh.indices.extend(interior_indices);
    if (shape == Shape::CONVEX) {
      for (int i = 1; i + 1 < n; ++i) {
        *idx++ = base;
        *idx++ = base + i;
        *idx++ = base + i + 1;
      }
    } else {
      for (const int t : _triangles) *idx++ = base + t;
    }
    return;
  }

  _corner_normals(n, true);
  const float half = fringe * 0.5f;
  SDL_Vertex* v = mesh.vertices.extend(2 * n);
  for (int i = 0; i < n; ++i) {
    const Vec2 p = _pts[static_cast<std::size_t>(i)];
    // Normals point left of travel, which is outwards for a positive area; orientation flips them
    // for the other winding. The fringe straddles the true edge: with fringe 1 the inner ring lies
    // 0.5 inside and the outer 0.5 outside.
    const Vec2 off = _normals[static_cast<std::size_t>(i)] * (half * orientation);
    const SDL_Color c = color_of(i);
    v[2 * i] = vertex(p - off, c);
    v[2 * i + 1] = vertex(p + off, transparent_of(c));
  }
  if (shape == Shape::CONVEX) {
    _ring_indices(mesh, base, n);
    return;
  }
  // Interior and fringe share one reservation, 6 indices per edge for the fringe. Point t has its
  // inner vertex at 2 * t, so the ear indices are doubled.
  int* idx = mesh.indices.extend(interior_indices + 6 * n);
  for (const int t : _triangles) *idx++ = base + 2 * t;
  _fringe_quads(idx, base, n);
}

void Tessellator::_ring_indices(Mesh& mesh, int base, int n) {
  // The count must match what the two loops write: for n = 4 that is 6 for the fan and 24 for the
  // fringe.
  int* idx = mesh.indices.extend(3 * (n - 2) + 6 * n);
  for (int i = 1; i + 1 < n; ++i) {
    *idx++ = base;
    *idx++ = base + 2 * i;
    *idx++ = base + 2 * (i + 1);
  }
  _fringe_quads(idx, base, n);
}

void Tessellator::_fringe_quads(int* idx, int base, int n) {
  // j trails i by one, so the first quad is the closing edge from the last corner to the first.
  // With n = 4 and base 0 it writes (6,0,1) and (6,1,7). The caller must have reserved 6 * n
  // places.
  for (int i = 0, j = n - 1; i < n; j = i++) {
    const int ij = base + 2 * j, ii = base + 2 * i;
    *idx++ = ij;
    *idx++ = ii;
    *idx++ = ii + 1;
    *idx++ = ij;
    *idx++ = ii + 1;
    *idx++ = ij + 1;
  }
}

const Vec2* Tessellator::unit_circle(int segments) {
  const int n = std::clamp(segments, 3, MAX_TABLE_SEGMENTS);
  // Growing the outer vector moves the inner ones, but their heap buffers stay where they are, so
  // pointers handed out earlier remain valid.
  if (static_cast<int>(_unit_circles.size()) <= n) _unit_circles.resize(static_cast<std::size_t>(n) + 1);
  std::vector<Vec2>& table = _unit_circles[static_cast<std::size_t>(n)];
  if (table.empty()) {
    table.resize(static_cast<std::size_t>(n));
    // The angle is worked out in double, so rounding does not build up towards the last corners of
    // a large table.
    const double step = 2.0 * std::numbers::pi / n;
    for (int i = 0; i < n; ++i)
      table[static_cast<std::size_t>(i)] = Vec2{static_cast<float>(std::cos(step * i)), static_cast<float>(std::sin(step * i))};
  }
  return table.data();
}

void Tessellator::fill_circle(Mesh& mesh, Vec2 center, float radius, int segments, SDL_Color color, float fringe) {
  if (radius <= 0.0f) return;
  // The same clamp as in unit_circle, so that n matches the length of the table read below.
  const int n = std::clamp(segments, 3, MAX_TABLE_SEGMENTS);
  const Vec2* u = unit_circle(n);
  const int base = mesh.vertices.size();
  if (fringe <= 0.0f) {
    SDL_Vertex* v = mesh.vertices.extend(n);
    for (int i = 0; i < n; ++i) v[i] = vertex(center + u[i] * radius, color);
    int* idx = mesh.indices.extend(3 * (n - 2));
    for (int i = 1; i + 1 < n; ++i) {
      *idx++ = base;
      *idx++ = base + i;
      *idx++ = base + i + 1;
    }
    return;
  }
  // The miter of a regular polygon's corner is 1 / cos(pi / n) times the offset (at most 2, for a
  // triangle, so the clamp of the general path never bites).
  const float miter = std::min(1.0f / std::cos(std::numbers::pi_v<float> / static_cast<float>(n)), MAX_MITER);
  // For n = 4 the miter is 1.414, so a fringe of 1 moves the corners by 0.707 and the sides by
  // 0.5.
  const float off = fringe * 0.5f * miter;
  // A circle smaller than the offset has its inner ring collapse onto the centre instead of
  // turning inside out: radius 0.3 with offset 0.5 gives 0 and 0.8.
  const float inner = std::max(0.0f, radius - off), outer = radius + off;
  const SDL_Color clear = transparent_of(color);
  SDL_Vertex* v = mesh.vertices.extend(2 * n);
  for (int i = 0; i < n; ++i) {
    v[2 * i] = vertex(center + u[i] * inner, color);
    v[2 * i + 1] = vertex(center + u[i] * outer, clear);
  }
  _ring_indices(mesh, base, n);
}

// ---------------------------------------------------------------------------------------------------
// 4. strokes

void Tessellator::stroke(Mesh& mesh, const Vec2* points, int count, PolylineMode mode, float width,
                         SDL_Color color, float fringe) {
  const bool closed = mode == PolylineMode::CLOSED;
  const int n = _dedupe(points, &color, 1, count, closed);
  if (n < 2 || width <= 0.0f) return;
  _corner_normals(n, closed);
  // A closed line has one more segment, from the last point back to the first.
  const int segments = closed ? n : n - 1;
  const int base = mesh.vertices.size();

  // Columns of vertices across the line, from the left edge to the right edge.
  int columns;
  float offsets[4];
  SDL_Color colors[4];
  const SDL_Color clear = transparent_of(color);
  if (fringe <= 0.0f) {
    columns = 2;
    offsets[0] = width * 0.5f;
    offsets[1] = -width * 0.5f;
    colors[0] = colors[1] = color;
  } else if (width <= fringe) {
    // Thinner than the fringe: a ridge whose peak alpha carries the width.
    columns = 3;
    SDL_Color thin = color;
    // The ridge is 2 * fringe wide at its base, so a peak of width / fringe gives it the same
    // total coverage as the line. Width 0.5 with fringe 1 turns alpha 200 into 100.
    thin.a = static_cast<Uint8>(color.a * (width / fringe) + 0.5f);
    offsets[0] = fringe;
    offsets[1] = 0.0f;
    offsets[2] = -fringe;
    colors[0] = clear;
    colors[1] = thin;
    colors[2] = clear;
  } else {
    columns = 4;
    // The alpha ramp is centred on the true edge: width 3 with fringe 1 is solid out to 1 and
    // clear at 2, with half alpha at 1.5.
    const float inner = (width - fringe) * 0.5f;
    offsets[0] = inner + fringe;
    offsets[1] = inner;
    offsets[2] = -inner;
    offsets[3] = -(inner + fringe);
    colors[0] = clear;
    colors[1] = colors[2] = color;
    colors[3] = clear;
  }

  SDL_Vertex* v = mesh.vertices.extend(columns * n);
  for (int i = 0; i < n; ++i) {
    const Vec2 p = _pts[static_cast<std::size_t>(i)];
    const Vec2 m = _normals[static_cast<std::size_t>(i)];
    for (int k = 0; k < columns; ++k) v[columns * i + k] = vertex(p + m * offsets[k], colors[k]);
  }
  int* idx = mesh.indices.extend(segments * (columns - 1) * 6);
  for (int s = 0; s < segments; ++s) {
    // The modulo matters only for a closed line, where the last segment joins back to column set
    // 0.
    const int a = base + columns * s, b = base + columns * ((s + 1) % n);
    for (int k = 0; k + 1 < columns; ++k) {
      *idx++ = a + k;
      *idx++ = b + k;
      *idx++ = b + k + 1;
      *idx++ = a + k;
      *idx++ = b + k + 1;
      *idx++ = a + k + 1;
    }
  }
}

void Tessellator::stroke_tapered(Mesh& mesh, const Vec2* points, const float* widths, const SDL_Color* colors,
                                 int count, float fringe) {
  // Repeated points carry no direction: keep the first of each run, with its width and colour.
  _pts.clear();
  _cols.clear();
  _widths.clear();
  for (int i = 0; i < count; ++i) {
    if (!_pts.empty() && (points[i] - _pts.back()).length_squared() < SAME_POINT_EPSILON2) continue;
    _pts.push_back(points[i]);
    _cols.push_back(colors[i]);
    // Pushed together with point and colour so that one index serves all three; negative widths
    // count as 0.
    _widths.push_back(std::max(0.0f, widths[i]));
  }
  const int n = static_cast<int>(_pts.size());
  if (n < 2) return;
  _corner_normals(n, false);
  const int base = mesh.vertices.size();
  // Four columns across every point, left edge to right edge: clear, colour, colour, clear. With no
  // fringe the clear columns sit on the coloured ones and add nothing but empty triangles.
  constexpr int COLUMNS = 4;
  SDL_Vertex* v = mesh.vertices.extend(COLUMNS * n);
  for (int i = 0; i < n; ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    const float w = _widths[k];
    SDL_Color c = _cols[k];
    float inner = 0.0f, outer = w * 0.5f;
    if (fringe > 0.0f) {
      // A thin point keeps inner at 0, so its two middle columns meet in the same ridge stroke
      // makes. The column count stays four, which lets a thin point join a wide one. At w ==
      // fringe both branches give inner 0, outer fringe and full alpha, so there is no jump. Width
      // 0 fades out completely.
      if (w <= fringe) {
        c.a = static_cast<Uint8>(c.a * (w / fringe) + 0.5f);
        outer = fringe;
      } else {
        inner = (w - fringe) * 0.5f;
        outer = inner + fringe;
      }
    } else {
      inner = outer;
    }
    const Vec2 p = _pts[k];
    const Vec2 m = _normals[k];
    const SDL_Color clear = transparent_of(c);
    v[COLUMNS * i + 0] = vertex(p + m * outer, fringe > 0.0f ? clear : c);
    v[COLUMNS * i + 1] = vertex(p + m * inner, c);
    v[COLUMNS * i + 2] = vertex(p - m * inner, c);
    v[COLUMNS * i + 3] = vertex(p - m * outer, fringe > 0.0f ? clear : c);
  }
  int* idx = mesh.indices.extend((n - 1) * (COLUMNS - 1) * 6);
  for (int s = 0; s + 1 < n; ++s) {
    const int a = base + COLUMNS * s, b = a + COLUMNS;
    for (int k = 0; k + 1 < COLUMNS; ++k) {
      *idx++ = a + k;
      *idx++ = b + k;
      *idx++ = b + k + 1;
      *idx++ = a + k;
      *idx++ = b + k + 1;
      *idx++ = a + k + 1;
    }
  }
}

// ---------------------------------------------------------------------------------------------------
// 5. textured quads

void Tessellator::textured_quad(Mesh& mesh, const Vec2 corners[4], const Vec2 uvs[4], SDL_Color color) {
  // Splits the quad along the diagonal from corner 0 to corner 2. It has no fringe and uses no
  // scratch buffer, which is why it can be static.
  const int base = mesh.vertices.size();
  SDL_Vertex* v = mesh.vertices.extend(4);
  for (int i = 0; i < 4; ++i) v[i] = SDL_Vertex{{corners[i].x, corners[i].y}, color, {uvs[i].x, uvs[i].y}};
  int* idx = mesh.indices.extend(6);
  idx[0] = base;
  idx[1] = base + 1;
  idx[2] = base + 2;
  idx[3] = base;
  idx[4] = base + 2;
  idx[5] = base + 3;
}

}  // namespace eng
