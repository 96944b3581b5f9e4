// Sutherland-Hodgman clipping of each triangle against the four edges of a rect.
#include "engine/draw/mesh_clip.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace eng {

namespace {

// A triangle cut by four edges has at most 3 + 4 corners.
constexpr int MAX_CORNERS = 7;

struct Corner {
  SDL_Vertex v;
  int index;  // the mesh vertex it is, or -1 for a new one
};

Uint8 mix(Uint8 a, Uint8 b, float t) {
  return static_cast<Uint8>(std::lround(static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * t));
}

SDL_Vertex between(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
  SDL_Vertex v;
  v.position = {a.position.x + (b.position.x - a.position.x) * t, a.position.y + (b.position.y - a.position.y) * t};
  v.color = {mix(a.color.r, b.color.r, t), mix(a.color.g, b.color.g, t), mix(a.color.b, b.color.b, t),
             mix(a.color.a, b.color.a, t)};
  v.tex_coord = {a.tex_coord.x + (b.tex_coord.x - a.tex_coord.x) * t,
                 a.tex_coord.y + (b.tex_coord.y - a.tex_coord.y) * t};
  return v;
}

// Signed distance inside edge `e` (0 left, 1 top, 2 right, 3 bottom): at least 0 is inside.
float inside(const SDL_FPoint& p, int e, float x0, float y0, float x1, float y1) {
  switch (e) {
    case 0: return p.x - x0;
    case 1: return p.y - y0;
    case 2: return x1 - p.x;
    default: return y1 - p.y;
  }
}

// Cuts the polygon `in` by edge e into `out`; the corner count of `out`.
int cut(const Corner* in, int n, Corner* out, int e, float x0, float y0, float x1, float y1) {
  int m = 0;
  for (int i = 0; i < n; ++i) {
    const Corner& a = in[i];
    const Corner& b = in[(i + 1) % n];
    const float da = inside(a.v.position, e, x0, y0, x1, y1), db = inside(b.v.position, e, x0, y0, x1, y1);
    if (da >= 0.0f) out[m++] = a;
    if ((da >= 0.0f) != (db >= 0.0f)) out[m++] = Corner{between(a.v, b.v, da / (da - db)), -1};
  }
  return m;
}

}  // namespace

void clip_mesh(Mesh& mesh, int first_vertex, int first_index, Rect2 clip, std::vector<int>& scratch) {
  const int vertex_end = mesh.vertices.size(), index_end = mesh.indices.size();
  if (first_index >= index_end) return;
  const float x0 = clip.position.x, y0 = clip.position.y, x1 = clip.end().x, y1 = clip.end().y;
  // Most of what is drawn under a clip lies inside it: then there is nothing to cut.
  float lo_x = x1, lo_y = y1, hi_x = x0, hi_y = y0;
  for (int i = first_vertex; i < vertex_end; ++i) {
    const SDL_FPoint& p = mesh.vertices[i].position;
    lo_x = std::min(lo_x, p.x), hi_x = std::max(hi_x, p.x);
    lo_y = std::min(lo_y, p.y), hi_y = std::max(hi_y, p.y);
  }
  if (lo_x >= x0 && hi_x <= x1 && lo_y >= y0 && hi_y <= y1) return;

  scratch.assign(mesh.indices.data() + first_index, mesh.indices.data() + index_end);
  mesh.indices.shrink_to(first_index);
  for (std::size_t t = 0; t + 2 < scratch.size(); t += 3) {
    std::array<Corner, MAX_CORNERS> a, b;
    for (int k = 0; k < 3; ++k) {
      const int index = scratch[t + static_cast<std::size_t>(k)];
      a[static_cast<std::size_t>(k)] = Corner{mesh.vertices[index], index};
    }
    int n = 3;
    Corner* in = a.data();
    Corner* out = b.data();
    for (int e = 0; e < 4 && n > 0; ++e) {
      n = cut(in, n, out, e, x0, y0, x1, y1);
      std::swap(in, out);
    }
    if (n < 3) continue;
    for (int k = 0; k < n; ++k) {
      if (in[k].index >= 0) continue;
      in[k].index = mesh.vertices.size();
      *mesh.vertices.extend(1) = in[k].v;
    }
    int* idx = mesh.indices.extend(3 * (n - 2));
    for (int k = 1; k + 1 < n; ++k) {
      *idx++ = in[0].index;
      *idx++ = in[k].index;
      *idx++ = in[k + 1].index;
    }
  }
}

}  // namespace eng
