// The fall trail's points: the 2 px rule, the ten-point cap, the fading of old points, and how it
// ends when stopped or when its piece goes.
#include "game/board/view/fall_trail.h"

#include "engine/core/clock.h"
#include "engine/core/scene_tree.h"
#include "engine/draw/canvas.h"
#include "tests/support/software_target.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

class FallTrailTest : public ::testing::Test {
protected:
  void SetUp() override {
    target = board->create_child<eng::Node2D>("Piece");
    trail = board->create_child<FallTrail>();
    trail->setup(*target, {0.2f, 0.6f, 1.0f, 1.0f}, 20.0f);
    ref = eng::ObjectRef<FallTrail>(trail);
  }
  void frame(double dt = 0.01) { tree.frame(dt); }
  // Moves the piece down by `step` px each frame.
  void fall(int frames, float step) {
    for (int i = 0; i < frames; ++i) {
      target->set_position(target->get_position() + eng::Vec2{0.0f, step});
      frame();
    }
  }
  bool gone() const { return !ref; }

  eng::ManualClock clock;
  eng::SceneTree tree{clock, eng::ClockDrive::BY_TREE};
  eng::Node2D* board = tree.get_root().create_child<eng::Node2D>("Board");
  eng::Node2D* target = nullptr;
  FallTrail* trail = nullptr;
  eng::ObjectRef<FallTrail> ref;
};

TEST_F(FallTrailTest, it_draws_below_the_pieces_in_the_given_colour_and_width) {
  EXPECT_LT(trail->get_z_index(), target->get_z_index());
  EXPECT_EQ(trail->base_color(), (eng::Color{0.2f, 0.6f, 1.0f, 1.0f}));
  EXPECT_FLOAT_EQ(trail->base_width(), 20.0f);
  // Nothing drawn below two points; a streak once the piece has moved.
  eng::Canvas canvas;
  canvas.begin_frame(nullptr);
  eng::CanvasItem::draw_tree(canvas, *trail);
  EXPECT_TRUE(canvas.pending().vertices.empty());
  fall(3, 10.0f);
  eng::CanvasItem::draw_tree(canvas, *trail);
  EXPECT_FALSE(canvas.pending().vertices.empty());
  canvas.end_frame();
}

TEST_F(FallTrailTest, a_point_is_added_only_when_the_piece_has_moved_more_than_two_pixels) {
  frame();
  ASSERT_EQ(trail->point_count(), 1);
  fall(2, 1.0f);  // 1 px, then 2 px from the newest point: neither adds one
  EXPECT_EQ(trail->point_count(), 1);
  fall(1, 1.0f);  // 3 px
  EXPECT_EQ(trail->point_count(), 2);
  EXPECT_FLOAT_EQ(trail->point(1).y, 3.0f);
}

TEST_F(FallTrailTest, it_keeps_the_ten_newest_points_and_drops_them_at_their_lifetime) {
  fall(15, 10.0f);
  ASSERT_EQ(trail->point_count(), FallTrail::MAX_POINTS);
  EXPECT_FLOAT_EQ(trail->point(FallTrail::MAX_POINTS - 1).y, 150.0f);  // newest last
  EXPECT_FLOAT_EQ(trail->point(0).y, 60.0f);
  // A piece that waits adds nothing: the trail shrinks to nothing within 0.28 s.
  for (int i = 0; i < 26; ++i) frame();
  EXPECT_GT(trail->point_count(), 0);
  for (int i = 0; i < 3; ++i) frame();
  EXPECT_EQ(trail->point_count(), 1);  // the piece's own point, re-added as it still follows
  EXPECT_TRUE(trail->is_alive());
  EXPECT_FALSE(gone());
}

TEST_F(FallTrailTest, it_fades_out_and_frees_itself_once_stopped_or_once_its_piece_is_gone) {
  struct Case {
    const char* name;
    bool free_piece;
  };
  for (const Case& c : {Case{"stopped", false}, Case{"piece freed", true}}) {
    SCOPED_TRACE(c.name);
    SetUp();
    fall(5, 10.0f);
    const int points = trail->point_count();
    if (c.free_piece) {
      target->queue_free();
    } else {
      trail->stop();
    }
    fall(1, 10.0f);
    EXPECT_LE(trail->point_count(), points);  // no new point after the end
    EXPECT_FALSE(trail->is_alive());
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_FALSE(gone());
    EXPECT_GT(trail->point_count(), 0);
    for (int i = 0; i < 9; ++i) frame();
    EXPECT_TRUE(gone());  // at the latest 0.28 s after the end, when its last point has faded
  }
}

TEST_F(FallTrailTest, it_draws_one_streak_that_widens_and_brightens_smoothly_toward_the_piece) {
  // Seven steps of 20 px, 30 ms apart: neighbouring points differ by about a tenth of their fade,
  // 2 px of width. As one strip the width and the colour change a little on every row; drawn as
  // a bar per segment they would hold for 20 rows and then jump.
  for (int i = 0; i < 7; ++i) {
    target->set_position(target->get_position() + eng::Vec2{0.0f, 20.0f});
    frame(0.03);
  }
  ASSERT_EQ(trail->point_count(), 7);
  vx_test::SoftwareTarget screen(60, 180);
  eng::Canvas canvas;
  canvas.begin_frame(screen.renderer());
  canvas.push_transform(eng::Transform2D::translation({30.0f, 0.0f}));
  eng::CanvasItem::draw_tree(canvas, *trail);
  canvas.pop_transform();
  canvas.end_frame();
  // The streak is symmetric about x = 30: its right half's width, in whole pixels.
  const auto width_at = [&](int y) {
    int w = 0;
    for (int x = 30; x < 60; ++x) w += screen.rgb(x, y)[2] > 40 ? 1 : 0;
    return w;
  };
  const int first = static_cast<int>(trail->point(0).y) + 2;
  const int last = static_cast<int>(trail->point(6).y) - 2;
  EXPECT_GT(width_at(last), width_at(first) + 3);
  for (int y = first; y < last; ++y) {
    SCOPED_TRACE(y);
    EXPECT_LE(std::abs(width_at(y + 1) - width_at(y)), 1);
    EXPECT_LE(std::abs(screen.rgb(30, y + 1)[2] - screen.rgb(30, y)[2]), 4);
    EXPECT_GE(screen.rgb(30, y + 1)[2] + 1, screen.rgb(30, y)[2]);
  }
}

}  // namespace
}  // namespace vx
