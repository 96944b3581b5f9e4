// Construction and inversion of affine transforms.
#include "engine/draw/transform_2d.h"

#include <cmath>

namespace eng {

// Builds transforms as basis columns, the images of the unit x and y vectors, and undoes them by
// inverting the 2x2 part first and the origin second.
Transform2D Transform2D::rotation(float radians) {
  const float c = std::cos(radians), s = std::sin(radians);
  return {{c, s}, {-s, c}, {0, 0}};
}

Transform2D Transform2D::from_parts(Vec2 position, float rotation_radians, Vec2 scale) {
  const float c = std::cos(rotation_radians), s = std::sin(rotation_radians);
  return {{c * scale.x, s * scale.x}, {-s * scale.y, c * scale.y}, position};
}

std::optional<Transform2D> Transform2D::inverse() const {
  const float det = determinant();
  if (std::fabs(det) < 1e-12f) return std::nullopt;
  const float inv = 1.0f / det;
  const Vec2 ix{y.y * inv, -x.y * inv};
  const Vec2 iy{-y.x * inv, x.x * inv};
  // Sends the old origin back to zero: scale 2 with origin (6, 0) gives io (-3, 0).
  const Vec2 io = -(ix * origin.x + iy * origin.y);
  return Transform2D{ix, iy, io};
}

float Transform2D::get_rotation() const { return std::atan2(x.y, x.x); }

}  // namespace eng
