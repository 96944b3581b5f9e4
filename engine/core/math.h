// Small value types for 2D geometry: points, sizes and rectangles in logical pixels (y grows downward).
#pragma once

#include <algorithm>
#include <cmath>

namespace eng {

// Value arithmetic for vectors and axis-aligned rectangles; only the compound assignments change
// their operand, and the rectangle code builds on the vector operators. Rectangles are half-open:
// the left and top edges belong to them, the right and bottom do not, so two that merely touch do
// not intersect. Negative sizes are not normalized.
struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float k) const { return {x * k, y * k}; }
  constexpr Vec2 operator/(float k) const { return {x / k, y / k}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr Vec2& operator*=(float k) { x *= k; y *= k; return *this; }
  constexpr bool operator==(const Vec2&) const = default;

  constexpr float dot(Vec2 o) const { return x * o.x + y * o.y; }
  constexpr float cross(Vec2 o) const { return x * o.y - y * o.x; }
  float length() const { return std::sqrt(x * x + y * y); }
  constexpr float length_squared() const { return x * x + y * y; }
  // A zero vector comes back as zero instead of dividing by zero, so check for it where a
  // direction is required. (3, 4) has length 5 and gives (0.6, 0.8).
  Vec2 normalized() const {
    const float l = length();
    return l > 0.0f ? Vec2{x / l, y / l} : Vec2{};
  }
  float distance_to(Vec2 o) const { return (*this - o).length(); }
  // Because y grows downward, a positive angle turns clockwise on screen: (1, 0) turned by pi/2
  // gives about (0, 1), which points down.
  Vec2 rotated(float radians) const {
    const float c = std::cos(radians), s = std::sin(radians);
    return {x * c - y * s, x * s + y * c};
  }
  // t is not clamped: from 0 to 10, t = 1.5 gives 15.
  static constexpr Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};

constexpr Vec2 operator*(float k, Vec2 v) { return v * k; }

struct Rect2 {
  Vec2 position;  // top-left corner
  Vec2 size;

  constexpr Rect2() = default;
  constexpr Rect2(Vec2 p, Vec2 s) : position(p), size(s) {}
  constexpr Rect2(float x, float y, float w, float h) : position(x, y), size(w, h) {}

  constexpr Vec2 end() const { return position + size; }
  constexpr Vec2 center() const { return position + size * 0.5f; }
  constexpr bool has_point(Vec2 p) const {
    return p.x >= position.x && p.y >= position.y && p.x < position.x + size.x && p.y < position.y + size.y;
  }
  constexpr bool intersects(const Rect2& o) const {
    return position.x < o.position.x + o.size.x && o.position.x < position.x + size.x &&
           position.y < o.position.y + o.size.y && o.position.y < position.y + size.y;
  }
  // {0, 0, 10, 10} with {6, 4, 10, 10} gives corners (6, 4) and (10, 10), so {6, 4, 4, 6}.
  constexpr Rect2 intersection(const Rect2& o) const {
    const float x0 = std::max(position.x, o.position.x), y0 = std::max(position.y, o.position.y);
    const float x1 = std::min(end().x, o.end().x), y1 = std::min(end().y, o.end().y);
    // The empty result sits at the origin, so test its size and ignore its position.
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
  }
  constexpr Rect2 grown(float by) const { return {position - Vec2{by, by}, size + Vec2{2 * by, 2 * by}}; }
  constexpr bool operator==(const Rect2&) const = default;
};

}  // namespace eng
