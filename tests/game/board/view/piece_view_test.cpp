// A piece's animations and per-frame phases on a manual clock: selection, moves, falls with their
// landing and trail, spawn, destroy, hit, and what moves by itself.
#include "game/board/view/piece_view.h"

#include "engine/core/clock.h"
#include "engine/core/easing.h"
#include "engine/core/scene_tree.h"
#include "game/board/view/fall_trail.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

using eng::Vec2;

constexpr float CELL = 72.0f;
constexpr float EPS = 1e-3f;

// The obstacle goes on after setup(), so a covered piece keeps the gem and special given here. All
// pieces share id 1, as these tests find them by pointer.
Piece piece_of(int gem, Special special = Special::NONE, Obstacle obstacle = Obstacle::NONE) {
  Piece p;
  p.id = 1;
  p.setup(gem, special);
  if (obstacle != Obstacle::NONE) p.set_obstacle(obstacle);
  return p;
}

// Views and their trails are children of one board node, and time passes only in run(). Views stay
// on the board from case to case unless a test frees them, so several may be animating at once.
class PieceViewTest : public ::testing::Test {
protected:
  // The graphics setting must be chosen before this call, as the fall test does.
  PieceView* add(const Piece& p) { return board->create_child<PieceView>(p, CELL, settings, 0.0f); }
  // Frames of 10 ms until `seconds` have passed.
  void run(double seconds) {
    // The small slack absorbs rounding in the summed 0.01 s steps. Without it the clock could
    // stand a hair below the target after seven frames of run(0.07) and an eighth would run,
    // spoiling checks made at an exact phase.
    const double until = clock.now() + seconds - 1e-9;
    while (clock.now() < until) tree.frame(0.01);
  }
  // Trails are siblings of the pieces and not their children, so the board's children are searched
  // by type.
  int trail_count() const {
    int n = 0;
    for (int i = 0; i < board->get_child_count(); ++i)
      if (dynamic_cast<FallTrail*>(board->get_child(i))) ++n;
    return n;
  }

  eng::ManualClock clock;
  eng::SceneTree tree{clock, eng::ClockDrive::BY_TREE};
  eng::Node2D* board = tree.get_root().create_child<eng::Node2D>("Board");
  PieceSettings settings;
};

TEST_F(PieceViewTest, blockers_never_take_the_selection_and_other_pieces_grow_and_glow) {
  struct Case {
    const char* name;
    Piece piece;
    bool selectable;
  };
  const Case cases[] = {
      {"plain gem", piece_of(0), true},
      {"special", piece_of(1, Special::BOMB), true},
      {"iced gem", piece_of(2, Special::NONE, Obstacle::ICE), true},
      {"crate", piece_of(0, Special::NONE, Obstacle::CRATE), false},
      {"stone", piece_of(0, Special::NONE, Obstacle::STONE), false},
      {"chest", piece_of(0, Special::NONE, Obstacle::TREASURE), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PieceView* v = add(c.piece);
    v->set_selected(true);
    // Long enough for the scale to settle and the glow to fill: at 6.5 a second it would reach 1.3
    // and is held at 1.
    run(0.2);
    // A blocker ignores the call altogether: its flag, scale and glow stay as they were. Ice does
    // not make a gem a blocker.
    EXPECT_EQ(v->is_selected(), c.selectable);
    const float s = c.selectable ? PieceView::SELECTED_SCALE : 1.0f;
    EXPECT_NEAR(v->get_scale().x, s, EPS);
    EXPECT_NEAR(v->glow(), c.selectable ? 1.0f : 0.0f, EPS);
    // The glow must also reach the look, which is what gets painted.
    EXPECT_NEAR(v->look().glow, c.selectable ? 1.0f : 0.0f, EPS);
    v->set_selected(false);
    run(0.2);
    EXPECT_NEAR(v->get_scale().x, 1.0f, EPS);
    EXPECT_NEAR(v->glow(), 0.0f, EPS);
  }
}

TEST_F(PieceViewTest, selecting_again_with_the_same_value_starts_no_new_animation) {
  PieceView* v = add(piece_of(0));
  v->set_selected(true);
  // The second call falls in the middle of the first animation, where a restart would be visible.
  run(0.06);
  v->set_selected(true);  // a new tween would still be overshooting at 0.12 s
  run(0.06);
  EXPECT_NEAR(v->get_scale().x, PieceView::SELECTED_SCALE, EPS);
  // The glow rises at 6.5 a second: 0.78 after 0.12 s.
  EXPECT_NEAR(v->glow(), 0.78f, 0.01f);
}

// The scale takes half the move's time to reach its stretch, holds it until the piece arrives, and
// needs another half to relax. For 0.14 s that means checks at 0.07, 0.14 and 0.21 s. The in-place
// case is off by 0.005 px, so a tiny distance counts as no move, though the position must still
// arrive.
TEST_F(PieceViewTest, a_move_stretches_along_its_axis_and_a_move_in_place_changes_no_scale) {
  struct Case {
    const char* name;
    Vec2 target;
    Vec2 stretch;  // at the end of the first half
  };
  const Case cases[] = {
      {"sideways", {72.0f, 0.0f}, {1.15f, 0.9f}},
      {"down", {0.0f, 72.0f}, {0.9f, 1.15f}},
      {"in place", {0.005f, 0.0f}, {1.0f, 1.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PieceView* v = add(piece_of(3));
    (void)v->animate_move_to(c.target, 0.14);
    run(0.07);
    EXPECT_NEAR(v->get_scale().x, c.stretch.x, EPS);
    EXPECT_NEAR(v->get_scale().y, c.stretch.y, EPS);
    run(0.07);
    EXPECT_NEAR(v->get_position().x, c.target.x, EPS);
    EXPECT_NEAR(v->get_position().y, c.target.y, EPS);
    EXPECT_NEAR(v->get_scale().x, c.stretch.x, EPS);  // held until the move ends
    run(0.07);
    EXPECT_NEAR(v->get_scale().x, 1.0f, EPS);
    EXPECT_NEAR(v->get_scale().y, 1.0f, EPS);
  }
}

// The steps follow one another: the fall ends at 0.15 s, the squash peaks at 0.20 s, the hop at
// 0.25 s, and the piece rests at 0.33 s. The trail keeps following through the landing and is
// stopped at the end of that chain, not on arrival.
TEST_F(PieceViewTest, a_fall_lands_with_a_hop_and_leaves_a_trail_only_behind_a_gem_in_high_graphics) {
  struct Case {
    const char* name;
    Piece piece;
    bool low;
    int trails;
  };
  const Case cases[] = {
      {"gem", piece_of(4), false, 1},
      {"gem in low graphics", piece_of(4), true, 0},
      {"crate", piece_of(0, Special::NONE, Obstacle::CRATE), false, 0},
      {"chest", piece_of(0, Special::NONE, Obstacle::TREASURE), false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    settings.low_graphics = c.low;
    PieceView* v = add(c.piece);
    // Two cells above the target.
    v->set_position({0.0f, -144.0f});
    (void)v->animate_fall_to({0.0f, 0.0f}, 0.15);
    // The trail exists as soon as the call returns, before any frame.
    EXPECT_EQ(trail_count(), c.trails);
    FallTrail* trail = v->trail();
    EXPECT_EQ(trail != nullptr, c.trails == 1);
    if (trail) {
      const RgbColor colour = PieceTypes::color_for(4);
      EXPECT_EQ(trail->base_color(), (eng::Color{colour.r, colour.g, colour.b, 1.0f}));
      // 0.45 * 72 = 32.4 px.
      EXPECT_FLOAT_EQ(trail->base_width(), 0.45f * CELL);
    }
    run(0.15);
    EXPECT_NEAR(v->get_position().y, 0.0f, EPS);
    EXPECT_NEAR(v->get_scale().y, 1.15f, 0.02f);  // stretched while falling
    run(0.05);
    EXPECT_NEAR(v->get_scale().x, 1.14f, EPS);  // squashed on landing
    run(0.05);
    EXPECT_NEAR(v->get_position().y, -4.0f, EPS);  // the hop
    if (trail) {
      EXPECT_TRUE(v->trail()->is_alive());
    }
    run(0.08);
    EXPECT_NEAR(v->get_position().y, 0.0f, EPS);
    EXPECT_NEAR(v->get_scale().x, 1.0f, EPS);
    if (c.trails == 1) {
      // A stopped trail is still reachable through the view while it fades.
      ASSERT_NE(v->trail(), nullptr);
      EXPECT_FALSE(v->trail()->is_alive());  // stopped by the last step
    }
    // Longer than the 0.28 s a trail's last point can take to fade, after which the trail frees
    // itself.
    run(0.3);
    EXPECT_EQ(trail_count(), 0);  // faded and gone
    // The view does not remove itself, and the queued free needs a frame to take effect. This
    // clears the board before the next case.
    v->queue_free();
    run(0.01);
  }
}

TEST_F(PieceViewTest, spawn_destroy_and_hit_run_their_scales_and_fade) {
  PieceView* spawned = add(piece_of(0));
  spawned->animate_spawn();
  // The zero scale is set by the call itself, so the piece is never seen at full size before it
  // grows.
  EXPECT_EQ(spawned->get_scale(), (Vec2{0.0f, 0.0f}));
  run(0.07);
  EXPECT_GT(spawned->get_scale().x, 0.5f);
  run(0.07);
  EXPECT_NEAR(spawned->get_scale().x, 1.0f, EPS);

  PieceView* destroyed = add(piece_of(1));
  (void)destroyed->animate_destroy();
  run(0.15);
  // Destroying grows and fades the piece but does not free it: the view is still read here after
  // the animation has ended.
  EXPECT_NEAR(destroyed->get_scale().x, 1.4f, EPS);
  EXPECT_NEAR(destroyed->get_opacity(), 0.0f, EPS);

  PieceView* hit = add(piece_of(0, Special::NONE, Obstacle::STONE));
  Piece cracked = hit->piece();
  cracked.obstacle_hp = 1;
  // The new piece goes in before the animation starts, and the look carries the lowered hit points
  // without waiting for a frame.
  hit->set_piece(cracked);
  hit->animate_hit_crack();
  EXPECT_EQ(hit->look().obstacle_hp, 1);
  run(0.06);
  EXPECT_NEAR(hit->get_scale().x, 1.16f, EPS);
  EXPECT_NEAR(hit->get_scale().y, 0.86f, EPS);
  // The squash took 0.06 s and the way back 0.1 s, 0.16 s in all.
  run(0.1);
  EXPECT_NEAR(hit->get_scale().x, 1.0f, EPS);
}

// Being a special, being slimed, being a chest or being selected is enough to move. Ice neither
// adds movement nor stops that of a special beneath it.
TEST_F(PieceViewTest, specials_slime_chests_and_the_selected_move_by_themselves) {
  struct Case {
    const char* name;
    Piece piece;
    bool moves;
  };
  const Case cases[] = {
      {"plain gem", piece_of(0), false},
      {"iced gem", piece_of(0, Special::NONE, Obstacle::ICE), false},
      {"crate", piece_of(0, Special::NONE, Obstacle::CRATE), false},
      {"rocket", piece_of(0, Special::ROCKET_H), true},
      {"iced lightning", piece_of(0, Special::LIGHTNING, Obstacle::ICE), true},
      {"slimed gem", piece_of(0, Special::NONE, Obstacle::SLIME), true},
      {"chest", piece_of(0, Special::NONE, Obstacle::TREASURE), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PieceView* v = add(c.piece);
    run(0.5);
    EXPECT_EQ(v->moves_by_itself(), c.moves);
    // This phase advances for still pieces too: 2.2 * 0.5 = 1.1. The spin is tied to the special
    // instead, so a slimed gem or a chest moves with a spin of 0, while a rocket reaches 1.8 * 0.5
    // = 0.9.
    EXPECT_NEAR(v->idle_t(), 2.2f * 0.5f, EPS);
    EXPECT_NEAR(v->spin(), c.piece.has_special() ? 1.8f * 0.5f : 0.0f, EPS);
    // A still piece keeps the look of its last redraw: its twinkle does not move.
    EXPECT_NEAR(v->look().idle_t, c.moves ? v->idle_t() : 0.0f, EPS);
  }
  PieceView* selected = add(piece_of(2));
  selected->set_selected(true);
  // True straight after the selection, with no frame in between.
  EXPECT_TRUE(selected->moves_by_itself());
}

}  // namespace
}  // namespace vx
