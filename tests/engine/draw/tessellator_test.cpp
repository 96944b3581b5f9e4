/*
 * Checks the triangle meshes built for fills, strokes and circles: vertex and index counts,
 * positions, covered area and edge alpha. The tests share a fixture whose tessellator appends to a
 * mesh, so a test that draws several shapes clears the mesh in between. With a fringe, a shape is
 * an opaque core plus a strip fading to alpha zero, centred on the true outline. Most expected
 * numbers follow from that: the core loses half a fringe on each side and the strip reaches half a
 * fringe beyond.
 */
#include "engine/draw/tessellator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace eng {
namespace {

constexpr SDL_Color RED{255, 0, 0, 255};

// Holds the tessellator and its output mesh, with helpers that measure the mesh as a whole so that
// tests need not depend on how it is cut into triangles. GoogleTest builds a new fixture for each
// test, so the mesh starts empty.
class TessellatorTest : public ::testing::Test {
protected:
  // Sum of the absolute areas of the mesh's triangles whose three vertices are opaque.
  float opaque_area() const {
    float area = 0.0f;
    for (int i = 0; i + 2 < mesh.indices.size(); i += 3) {
      const SDL_Vertex& a = mesh.vertices[mesh.indices[i]];
      const SDL_Vertex& b = mesh.vertices[mesh.indices[i + 1]];
      const SDL_Vertex& c = mesh.vertices[mesh.indices[i + 2]];
      // Fringe triangles have at least one corner at alpha zero, so skipping them leaves the solid
      // core.
      if (a.color.a == 0 || b.color.a == 0 || c.color.a == 0) continue;
      // Taking the absolute value per triangle means opposite windings cannot cancel out, and
      // overlapping triangles count twice, so an overlap shows up as too large an area.
      area += std::fabs((b.position.x - a.position.x) * (c.position.y - a.position.y) -
                        (c.position.x - a.position.x) * (b.position.y - a.position.y)) * 0.5f;
    }
    return area;
  }
  // The farthest any vertex lies from the nearest input point.
  float farthest_from(const std::vector<Vec2>& points) const {
    float worst = 0.0f;
    for (int i = 0; i < mesh.vertices.size(); ++i) {
      const Vec2 v{mesh.vertices[i].position.x, mesh.vertices[i].position.y};
      // Starts above any distance these tests can produce, so the first point replaces it.
      float best = 1e9f;
      for (const Vec2& p : points) best = std::min(best, v.distance_to(p));
      worst = std::max(worst, best);
    }
    return worst;
  }
  // Indices address the whole mesh, so each must lie in 0..vertices.size() - 1, including when
  // earlier shapes are already there.
  void expect_indices_in_range() const {
    for (int i = 0; i < mesh.indices.size(); ++i) {
      EXPECT_GE(mesh.indices[i], 0);
      EXPECT_LT(mesh.indices[i], mesh.vertices.size());
    }
  }

  Tessellator tess;
  Mesh mesh;
};

TEST_F(TessellatorTest, convex_fill_has_an_inner_ring_in_colour_and_an_outer_ring_at_alpha_zero) {
  const std::vector<Vec2> square{{10, 10}, {30, 10}, {30, 30}, {10, 30}};
  tess.fill_convex(mesh, square.data(), 4, RED, 1.0f);
  ASSERT_EQ(mesh.vertices.size(), 8);
  // The core is a fan of 4 - 2 = 2 triangles; the fringe is a quad of two triangles, 6 indices,
  // along each of the 4 edges.
  EXPECT_EQ(mesh.indices.size(), 3 * 2 + 6 * 4);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    // The rings are interleaved: corner i owns vertex 2i on the inside and 2i + 1 on the outside.
    const SDL_Vertex& inner = mesh.vertices[2 * i];
    const SDL_Vertex& outer = mesh.vertices[2 * i + 1];
    EXPECT_EQ(inner.color.a, 255);
    EXPECT_EQ(outer.color.a, 0);
    EXPECT_EQ(outer.color.r, 255);  // the fringe fades the same colour, not toward black
    // A square corner's miter reaches half a pixel along both axes, inward and outward.
    const Vec2 p = square[static_cast<std::size_t>(i)];
    EXPECT_NEAR(std::fabs(inner.position.x - p.x), 0.5f, 1e-4f);
    EXPECT_NEAR(std::fabs(outer.position.y - p.y), 0.5f, 1e-4f);
    // The checks above drop the sign of the offset; comparing distances to the centre tells inward
    // from outward.
    const Vec2 centre{20, 20};
    EXPECT_LT(Vec2(inner.position.x, inner.position.y).distance_to(centre), p.distance_to(centre));
    EXPECT_GT(Vec2(outer.position.x, outer.position.y).distance_to(centre), p.distance_to(centre));
  }
  expect_indices_in_range();
  // The 20 px square loses half a pixel on each side, leaving 19 x 19 = 361.
  EXPECT_NEAR(opaque_area(), 19.0f * 19.0f, 1e-2f);
}

TEST_F(TessellatorTest, fringe_points_outward_whichever_way_the_points_wind) {
  const std::vector<Vec2> counter{{10, 30}, {30, 30}, {30, 10}, {10, 10}};
  // The same square wound the other way. Offsets taken on the wrong side would swap the rings and
  // give a core of 21 x 21 = 441 instead of 361.
  tess.fill_convex(mesh, counter.data(), 4, RED, 1.0f);
  EXPECT_NEAR(opaque_area(), 19.0f * 19.0f, 1e-2f);
  // Vertex 1 is the outer one of the first corner (10, 30), which must move left and down to (9.5,
  // 30.5).
  const SDL_Vertex& outer = mesh.vertices[1];
  EXPECT_NEAR(outer.position.x, 9.5f, 1e-4f);
  EXPECT_NEAR(outer.position.y, 30.5f, 1e-4f);
}

TEST_F(TessellatorTest, without_fringe_a_fill_is_a_plain_fan) {
  const std::vector<Vec2> hexagon{{0, 0}, {10, -5}, {20, 0}, {20, 10}, {10, 15}, {0, 10}};
  // Fringe 0 leaves one vertex per corner and n - 2 triangles, here 4.
  tess.fill_convex(mesh, hexagon.data(), 6, RED, 0.0f);
  EXPECT_EQ(mesh.vertices.size(), 6);
  EXPECT_EQ(mesh.indices.size(), 3 * 4);
}

TEST_F(TessellatorTest, sharp_corners_never_spike) {
  // A needle of a triangle and a zigzag line turning back on itself.
  const std::vector<Vec2> needle{{0, 0}, {200, 2}, {0, 4}};
  // The tip at (200, 2) has a half angle of about 0.01 rad, so an unlimited miter would reach 0.5
  // / 0.01 = 50 px.
  tess.fill_convex(mesh, needle.data(), 3, RED, 1.0f);
  EXPECT_LE(farthest_from(needle), Tessellator::MAX_MITER * 0.5f + 1e-3f);

  mesh.clear();
  const std::vector<Vec2> zigzag{{0, 0}, {100, 1}, {0, 2}, {100, 3}};
  tess.stroke(mesh, zigzag.data(), 4, PolylineMode::OPEN, 6.0f, RED, 1.0f);
  // The outer edge of the stroke lies half the width plus half the fringe from the line, 3 + 0.5 =
  // 3.5, and the miter limit multiplies that.
  EXPECT_LE(farthest_from(zigzag), Tessellator::MAX_MITER * 3.5f + 1e-3f);
}

TEST_F(TessellatorTest, repeated_points_are_dropped_before_tessellating) {
  // Repeats sit at the start, in the middle and across the closing edge, where the last point
  // equals the first. Four distinct corners remain, hence 8 vertices. A zero-length edge has no
  // direction, and normalising it could put NaN into the positions.
  const std::vector<Vec2> square{{0, 0}, {0, 0}, {10, 0}, {10, 10}, {10, 10}, {0, 10}, {0, 0}};
  tess.fill_convex(mesh, square.data(), 7, RED, 1.0f);
  EXPECT_EQ(mesh.vertices.size(), 8);
  for (int i = 0; i < mesh.vertices.size(); ++i) {
    EXPECT_TRUE(std::isfinite(mesh.vertices[i].position.x));
    EXPECT_TRUE(std::isfinite(mesh.vertices[i].position.y));
  }
}

TEST_F(TessellatorTest, concave_fill_covers_exactly_the_polygon) {
  // An L shape: 30 x 30 minus its 20 x 20 top-right quarter = 500 px.
  //   +--+
  //   |  |
  //   |  +-----+
  //   |        |
  //   +--------+
  const std::vector<Vec2> ell{{0, 0}, {10, 0}, {10, 20}, {30, 20}, {30, 30}, {0, 30}};
  // A plain fan from the first corner would also give 4 triangles, but they overlap and sum to 100
  // + 200 + 150 + 450 = 900, so the area check is what proves the shape.
  tess.fill_concave(mesh, ell.data(), 6, RED, 0.0f);
  EXPECT_EQ(mesh.indices.size(), 3 * 4);
  EXPECT_NEAR(opaque_area(), 500.0f, 1e-2f);
  expect_indices_in_range();
}

TEST_F(TessellatorTest, stroke_counts_follow_the_width) {
  const std::vector<Vec2> line{{0, 0}, {50, 0}, {50, 50}};
  struct Case {
    const char* name;
    float width;
    float fringe;
    PolylineMode mode;
    int vertices;
    int indices;
  };
  // Each quad between neighbouring columns takes 6 indices per segment. A thick line has 4 columns
  // and 3 quads (18), a hairline 3 columns and 2 quads (12), and no fringe 2 columns and 1 quad
  // (6). Closing the line adds a third segment but no vertices, because it joins back to the first
  // point's columns.
  const Case cases[] = {
      {"thick open", 4.0f, 1.0f, PolylineMode::OPEN, 3 * 4, 2 * 18},
      {"thick closed", 4.0f, 1.0f, PolylineMode::CLOSED, 3 * 4, 3 * 18},
      {"hairline", 0.5f, 1.0f, PolylineMode::OPEN, 3 * 3, 2 * 12},
      {"no fringe", 4.0f, 0.0f, PolylineMode::OPEN, 3 * 2, 2 * 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mesh.clear();
    tess.stroke(mesh, line.data(), 3, c.mode, c.width, RED, c.fringe);
    EXPECT_EQ(mesh.vertices.size(), c.vertices);
    EXPECT_EQ(mesh.indices.size(), c.indices);
    expect_indices_in_range();
  }
}

TEST_F(TessellatorTest, thick_stroke_is_as_wide_as_asked_at_half_coverage) {
  const std::vector<Vec2> line{{0, 10}, {100, 10}};
  tess.stroke(mesh, line.data(), 2, PolylineMode::OPEN, 4.0f, RED, 1.0f);
  // Columns across the line: fringe edge, core edge, core edge, fringe edge.
  EXPECT_NEAR(mesh.vertices[0].position.y - mesh.vertices[3].position.y, -5.0f, 1e-4f);
  // Outer edges are 4 + 1 = 5 apart and core edges 4 - 1 = 3. Alpha passes one half midway between
  // them, at the requested width of 4.
  EXPECT_NEAR(mesh.vertices[1].position.y - mesh.vertices[2].position.y, -3.0f, 1e-4f);
  EXPECT_EQ(mesh.vertices[0].color.a, 0);
  EXPECT_EQ(mesh.vertices[1].color.a, 255);
}

TEST_F(TessellatorTest, a_circle_is_the_same_mesh_as_its_regular_polygon_filled_as_convex) {
  struct Case {
    int segments;
    float radius;
    float fringe;
  };
  const Case cases[] = {{6, 3.0f, 1.0f}, {9, 5.0f, 1.0f}, {32, 40.0f, 1.0f}, {3, 10.0f, 1.0f}, {8, 6.0f, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.segments);
    const Vec2 centre{100.0f, 60.0f};
    std::vector<Vec2> corners;
    for (int i = 0; i < c.segments; ++i) {
      // Corners start at angle zero and advance in the same direction as the circle's, or the
      // vertex-by-vertex comparison below would not line up.
      const float a = 2.0f * 3.14159265f * static_cast<float>(i) / static_cast<float>(c.segments);
      corners.push_back(centre + Vec2{std::cos(a), std::sin(a)} * c.radius);
    }
    Mesh polygon;
    tess.fill_convex(polygon, corners.data(), c.segments, RED, c.fringe);
    mesh.clear();
    mesh.vertices.extend(1)[0] = SDL_Vertex{};  // indices must count from where the circle starts
    tess.fill_circle(mesh, centre, c.radius, c.segments, RED, c.fringe);
    ASSERT_EQ(mesh.vertices.size(), polygon.vertices.size() + 1);
    ASSERT_EQ(mesh.indices.size(), polygon.indices.size());
    for (int i = 0; i < polygon.vertices.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_NEAR(mesh.vertices[i + 1].position.x, polygon.vertices[i].position.x, 1e-3f);
      EXPECT_NEAR(mesh.vertices[i + 1].position.y, polygon.vertices[i].position.y, 1e-3f);
      EXPECT_EQ(mesh.vertices[i + 1].color.a, polygon.vertices[i].color.a);
    }
    // The one placeholder vertex shifts each index by exactly one.
    for (int i = 0; i < polygon.indices.size(); ++i) EXPECT_EQ(mesh.indices[i], polygon.indices[i] + 1);
  }
}

TEST_F(TessellatorTest, unit_circle_tables_start_at_angle_zero_turn_clockwise_and_stay_put) {
  // Entry 1 of 6 is at 60 degrees: (cos 60, sin 60) = (0.5, 0.866).
  const Vec2* six = tess.unit_circle(6);
  EXPECT_NEAR(six[0].x, 1.0f, 1e-6f);
  EXPECT_NEAR(six[0].y, 0.0f, 1e-6f);
  EXPECT_NEAR(six[1].x, 0.5f, 1e-6f);
  EXPECT_NEAR(six[1].y, 0.8660254f, 1e-6f);  // y grows: clockwise on screen
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(six[i].length(), 1.0f, 1e-6f);
  // Other counts filled in later leave the first table where it was.
  const Vec2* big = tess.unit_circle(Tessellator::MAX_TABLE_SEGMENTS);
  EXPECT_NEAR(big[Tessellator::MAX_TABLE_SEGMENTS / 4].y, 1.0f, 1e-6f);
  // Compares addresses, not values: a caller may keep the pointer while tables for other counts
  // are filled. The next line reads through the old pointer again, half a turn round.
  EXPECT_EQ(tess.unit_circle(6), six);
  EXPECT_NEAR(six[3].x, -1.0f, 1e-6f);
}

TEST_F(TessellatorTest, convexity_check_tells_a_hexagon_from_an_arrow) {
  const std::vector<Vec2> hexagon{{0, 0}, {10, -5}, {20, 0}, {20, 10}, {10, 15}, {0, 10}};
  // The notch at (10, 5) turns against the other three corners: its edge cross product is -100,
  // theirs are positive.
  const std::vector<Vec2> arrow{{0, 0}, {10, 5}, {20, 0}, {10, 20}};
  EXPECT_TRUE(Tessellator::is_convex(hexagon.data(), 6));
  EXPECT_FALSE(Tessellator::is_convex(arrow.data(), 4));
}

}  // namespace
}  // namespace eng
