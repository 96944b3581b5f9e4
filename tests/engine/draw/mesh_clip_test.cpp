#include "engine/draw/mesh_clip.h"

#include <gtest/gtest.h>

#include <vector>

namespace eng {
namespace {

// One triangle, red at its first corner and blue at the others, texture coordinates = position / 100.
Mesh triangle(Vec2 a, Vec2 b, Vec2 c) {
  Mesh m;
  SDL_Vertex* v = m.vertices.extend(3);
  const Vec2 p[3] = {a, b, c};
  for (int i = 0; i < 3; ++i)
    v[i] = SDL_Vertex{{p[i].x, p[i].y}, i == 0 ? SDL_Color{255, 0, 0, 255} : SDL_Color{0, 0, 255, 255},
                      {p[i].x / 100.0f, p[i].y / 100.0f}};
  int* idx = m.indices.extend(3);
  idx[0] = 0, idx[1] = 1, idx[2] = 2;
  return m;
}

// Twice the area the mesh's triangles cover.
float area2(const Mesh& m) {
  float a = 0.0f;
  for (int i = 0; i + 2 < m.indices.size(); i += 3) {
    const SDL_FPoint p = m.vertices[m.indices[i]].position, q = m.vertices[m.indices[i + 1]].position,
                     r = m.vertices[m.indices[i + 2]].position;
    a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y));
  }
  return a;
}

TEST(MeshClip, keeps_drops_or_cuts_each_triangle_to_the_rect) {
  struct Case {
    const char* name;
    Vec2 a, b, c;
    float area2;  // what is left inside 0..40 x 0..40
  };
  const Case cases[] = {
      {"inside", {10, 10}, {30, 10}, {10, 30}, 400.0f},
      {"outside", {50, 10}, {70, 10}, {50, 30}, 0.0f},
      // A 20 x 20 square and half of another stay left of x = 40.
      {"across the right edge", {20, 0}, {60, 0}, {20, 40}, 2.0f * (400.0f + 200.0f)},
      {"over every edge", {-100, -100}, {200, -100}, {-100, 200}, 2.0f * 40.0f * 40.0f},
  };
  std::vector<int> scratch;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mesh m = triangle(c.a, c.b, c.c);
    clip_mesh(m, 0, 0, Rect2(0, 0, 40, 40), scratch);
    EXPECT_NEAR(area2(m), c.area2, 0.01f);
    for (int i = 0; i < m.indices.size(); ++i) {
      const SDL_Vertex& v = m.vertices[m.indices[i]];
      EXPECT_GE(v.position.x, -1e-4f);
      EXPECT_LE(v.position.x, 40.0001f);
      EXPECT_GE(v.position.y, -1e-4f);
      EXPECT_LE(v.position.y, 40.0001f);
      // New corners carry what lies under them: texture coordinates follow the position.
      EXPECT_NEAR(v.tex_coord.x, v.position.x / 100.0f, 1e-5f);
      EXPECT_NEAR(v.tex_coord.y, v.position.y / 100.0f, 1e-5f);
    }
  }
}

TEST(MeshClip, a_cut_corner_takes_the_colour_between_its_ends_and_earlier_triangles_stay) {
  // A first triangle outside the rect is not touched: only what came from first_index on is cut.
  Mesh m = triangle({100, 100}, {120, 100}, {100, 120});
  const int first_vertex = m.vertices.size(), first_index = m.indices.size();
  SDL_Vertex* v = m.vertices.extend(3);
  v[0] = SDL_Vertex{{0, 0}, {255, 0, 0, 255}, {0, 0}};
  v[1] = SDL_Vertex{{80, 0}, {0, 0, 255, 255}, {0, 0}};
  v[2] = SDL_Vertex{{0, 20}, {255, 0, 0, 255}, {0, 0}};
  int* idx = m.indices.extend(3);
  idx[0] = first_vertex, idx[1] = first_vertex + 1, idx[2] = first_vertex + 2;
  std::vector<int> scratch;
  clip_mesh(m, first_vertex, first_index, Rect2(0, 0, 40, 40), scratch);
  ASSERT_GE(m.indices.size(), 6);
  EXPECT_EQ(m.indices[0], 0);
  bool found = false;
  for (int i = first_index; i < m.indices.size(); ++i) {
    const SDL_Vertex& c = m.vertices[m.indices[i]];
    if (c.position.x == 40.0f && c.position.y == 0.0f) {
      found = true;
      EXPECT_NEAR(c.color.r, 128, 1);  // halfway from red to blue
      EXPECT_NEAR(c.color.b, 128, 1);
    }
  }
  EXPECT_TRUE(found);
}

}  // namespace
}  // namespace eng
