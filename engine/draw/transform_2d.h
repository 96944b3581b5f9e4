// A 2x3 affine transform of the plane: x and y basis columns plus an origin.
//
//   | x.x  y.x  origin.x |   applied to a point p:  x * p.x + y * p.y + origin
//   | x.y  y.y  origin.y |
//
// a * b applies b first, then a, so parent * local maps a child's local point to its parent's space.
#pragma once

#include "engine/core/math.h"

#include <optional>

namespace eng {

struct Transform2D {
  Vec2 x{1.0f, 0.0f};
  Vec2 y{0.0f, 1.0f};
  Vec2 origin{0.0f, 0.0f};

  constexpr Transform2D() = default;
  constexpr Transform2D(Vec2 x_, Vec2 y_, Vec2 origin_) : x(x_), y(y_), origin(origin_) {}

  static constexpr Transform2D identity() { return {}; }
  static constexpr Transform2D translation(Vec2 t) { return {{1, 0}, {0, 1}, t}; }
  static Transform2D rotation(float radians);
  static constexpr Transform2D scaling(Vec2 s) { return {{s.x, 0}, {0, s.y}, {0, 0}}; }
  // Scale first, then rotate, then move: the transform of a node at `position`.
  static Transform2D from_parts(Vec2 position, float rotation, Vec2 scale);

  constexpr Vec2 apply(Vec2 p) const { return x * p.x + y * p.y + origin; }
  // Applies only the linear part: for directions and sizes.
  constexpr Vec2 apply_vector(Vec2 v) const { return x * v.x + y * v.y; }

  constexpr Transform2D operator*(const Transform2D& o) const {
    return {apply_vector(o.x), apply_vector(o.y), apply(o.origin)};
  }

  // These apply the change after the transform (in the parent's space).
  Transform2D translated(Vec2 t) const { return translation(t) * *this; }
  Transform2D rotated(float radians) const { return rotation(radians) * *this; }
  Transform2D scaled(Vec2 s) const { return scaling(s) * *this; }

  constexpr float determinant() const { return x.x * y.y - x.y * y.x; }
  // Nothing when the transform squashes the plane to a line or a point.
  [[nodiscard]] std::optional<Transform2D> inverse() const;

  // The length of each basis column: how much a unit square grows along x and along y.
  Vec2 get_scale() const { return {x.length(), y.length()}; }
  float get_rotation() const;
  // True when the transform only moves points (no rotation, no scale).
  bool is_translation_only() const { return x.x == 1.0f && x.y == 0.0f && y.x == 0.0f && y.y == 1.0f; }
};

}  // namespace eng
