/*
 * Checks how 2D transforms are built, composed and inverted by applying them to points and
 * comparing the results within a small tolerance, since rotation brings in float rounding.
 */
#include "engine/draw/transform_2d.h"

#include <gtest/gtest.h>

#include <numbers>

namespace eng {
namespace {

void expect_near(Vec2 a, Vec2 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
}

TEST(Transform2D, from_parts_scales_then_rotates_then_moves) {
  const Transform2D t = Transform2D::from_parts({10, 20}, std::numbers::pi_v<float> / 2, {2, 3});
  // (1, 0) scaled to (2, 0), turned a quarter clockwise on screen to (0, 2), moved.
  expect_near(t.apply({1, 0}), {10, 22});
  // (0, 1) scales to (0, 3), turns to (-3, 0) and moves to (7, 20).
  expect_near(t.apply({0, 1}), {7, 20});
}

TEST(Transform2D, composition_applies_the_right_hand_side_first) {
  const Transform2D parent = Transform2D::translation({100, 0});
  const Transform2D child = Transform2D::scaling({2, 2});
  // Scaling first gives 5 * 2 + 100 = 110; moving first gives (5 + 100) * 2 = 210.
  expect_near((parent * child).apply({5, 5}), {110, 10});
  expect_near((child * parent).apply({5, 5}), {210, 10});
}

TEST(Transform2D, inverse_undoes_the_transform_and_refuses_a_flat_one) {
  const Transform2D t = Transform2D::from_parts({-4, 9}, 0.7f, {1.5f, 0.5f});
  const auto inv = t.inverse();
  ASSERT_TRUE(inv.has_value());
  expect_near(inv->apply(t.apply({3, -8})), {3, -8});
  expect_near((t * *inv).apply({12, 34}), {12, 34});
  // A zero scale on x squashes the plane onto a line, so no inverse exists.
  EXPECT_FALSE(Transform2D::scaling({0, 1}).inverse().has_value());
}

}  // namespace
}  // namespace eng
