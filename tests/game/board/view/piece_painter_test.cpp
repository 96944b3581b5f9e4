// The pieces' art: outlines by colour, which looks show the gem's colour, the stone's crack and the
// low-graphics cuts, checked on pixels of a small software target.
#include "game/board/view/piece_painter.h"

#include "engine/draw/canvas.h"
#include "tests/support/software_target.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace vx {
namespace {

constexpr float CELL = 72.0f;
constexpr int SIDE = 100;  // the target; the piece is painted around its centre

// Twice the signed area of the outline: positive for a clockwise run on a y-down screen.
float signed_area2(const PiecePainter::Outline& o) {
  float sum = 0.0f;
  for (int i = 0; i < o.count; ++i) {
    const eng::Vec2 a = o.points[static_cast<std::size_t>(i)];
    const eng::Vec2 b = o.points[static_cast<std::size_t>((i + 1) % o.count)];
    sum += a.x * b.y - b.x * a.y;
  }
  return sum;
}

using Picture = std::vector<std::array<int, 3>>;

// The whole piece painted on black, every pixel.
Picture paint(const PieceLook& look) {
  vx_test::SoftwareTarget target(SIDE, SIDE);
  eng::Canvas canvas;
  canvas.begin_frame(target.renderer());
  canvas.push_transform(eng::Transform2D::translation({SIDE / 2.0f, SIDE / 2.0f}));
  PiecePainter::paint(canvas, look, CELL);
  canvas.pop_transform();
  canvas.end_frame();
  Picture p;
  for (int y = 0; y < SIDE; ++y)
    for (int x = 0; x < SIDE; ++x) p.push_back(target.rgb(x, y));
  return p;
}

std::array<int, 3> at(const Picture& p, float dx, float dy) {
  const int x = static_cast<int>(SIDE / 2.0f + dx);
  const int y = static_cast<int>(SIDE / 2.0f + dy);
  return p[static_cast<std::size_t>(y * SIDE + x)];
}

PieceLook look_of(int gem, Special special = Special::NONE, Obstacle obstacle = Obstacle::NONE, int hp = 0) {
  PieceLook l;
  l.gem = gem;
  l.special = special;
  l.obstacle = obstacle;
  l.obstacle_hp = hp;
  return l;
}

TEST(PiecePainter, every_colour_has_its_own_clockwise_outline) {
  struct Case {
    const char* name;
    int gem;
    int points;
  };
  const Case cases[] = {
      {"ruby hexagon", 0, 6},    {"sapphire rhombus", 1, 4}, {"emerald octagon", 2, 8}, {"gold star", 3, 10},
      {"amethyst crystal", 4, 7}, {"topaz near-circle", 5, 14}, {"no colour", -1, 14},   {"unknown value", 99, 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PiecePainter::Outline o = PiecePainter::shape_points(c.gem, 10.0f);
    EXPECT_EQ(o.count, c.points);
    EXPECT_GT(signed_area2(o), 0.0f);
  }
  // The ruby stands on a vertex, the star has a tip straight up.
  EXPECT_NEAR(PiecePainter::shape_points(0, 10.0f).points[1].x, 0.0f, 1e-4f);
  EXPECT_NEAR(PiecePainter::shape_points(0, 10.0f).points[1].y, 9.6f, 1e-4f);
  EXPECT_NEAR(PiecePainter::shape_points(3, 10.0f).points[0].y, -9.8f, 1e-4f);
}

TEST(PiecePainter, only_the_sapphire_lacks_a_caustic_and_low_graphics_drops_every_one) {
  for (int gem = 0; gem < PieceTypes::GEM_COUNT; ++gem) {
    SCOPED_TRACE(gem);
    EXPECT_EQ(PiecePainter::has_caustic(gem, false), gem != static_cast<int>(Gem::SAPPHIRE));
    EXPECT_FALSE(PiecePainter::has_caustic(gem, true));
  }
}

TEST(PiecePainter, a_stone_shows_its_crack_only_at_one_hit_point) {
  // The crack's upper arm runs from (-0.5 hs, -0.4 hs) to (0, 2 px); its middle lies on the stone's
  // light top face.
  const float hs = 0.95f * PiecePainter::RADIUS_OF_CELL * CELL;
  const float mx = -0.25f * hs;
  const float my = -0.2f * hs + 1.0f;
  const std::array<int, 3> fresh = at(paint(look_of(-1, Special::NONE, Obstacle::STONE, 2)), mx, my);
  const std::array<int, 3> cracked = at(paint(look_of(-1, Special::NONE, Obstacle::STONE, 1)), mx, my);
  EXPECT_GT(fresh[2], 150);   // the light blue-grey top (0.58, 0.62, 0.72)
  EXPECT_LT(cracked[2], 90);  // the dark crack (0.15, 0.16, 0.2)
}

TEST(PiecePainter, bombs_and_rockets_hide_the_gem_colour_and_lightning_shows_it) {
  struct Case {
    const char* name;
    Special special;
    bool colour_shows;
  };
  const Case cases[] = {
      {"bomb", Special::BOMB, false},
      {"horizontal rocket", Special::ROCKET_H, false},
      {"vertical rocket", Special::ROCKET_V, false},
      {"rainbow", Special::RAINBOW, false},
      {"lightning", Special::LIGHTNING, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Picture ruby = paint(look_of(0, c.special));
    const Picture sapphire = paint(look_of(1, c.special));
    EXPECT_EQ(ruby == sapphire, !c.colour_shows);
  }
  // The bomb's halo is orange whatever its colour.
  const std::array<int, 3> halo = at(paint(look_of(1, Special::BOMB)), -0.97f * 0.41f * CELL, -2.0f);
  EXPECT_GT(halo[0], halo[2] + 30);
  EXPECT_GT(halo[0], 40);
}

TEST(PiecePainter, the_selection_glow_takes_the_gem_colour_even_on_a_bomb) {
  PieceLook ruby = look_of(0, Special::BOMB);
  PieceLook sapphire = look_of(1, Special::BOMB);
  ruby.glow = sapphire.glow = 1.0f;
  // Outside the halo, inside the glow disc: r + 9 px at full glow.
  const float d = 0.41f * CELL + 6.5f;
  const std::array<int, 3> red = at(paint(ruby), 0.0f, -d);
  const std::array<int, 3> blue = at(paint(sapphire), 0.0f, -d);
  EXPECT_GT(red[0], red[2]);
  EXPECT_GT(blue[2], blue[0]);
}

TEST(PiecePainter, low_graphics_changes_gems_but_not_specials_or_obstacles) {
  struct Case {
    const char* name;
    PieceLook look;
    bool changes;
  };
  const Case cases[] = {
      {"ruby", look_of(0), true},
      {"sapphire", look_of(1), true},
      {"bomb", look_of(2, Special::BOMB), false},
      {"crate", look_of(-1, Special::NONE, Obstacle::CRATE, 1), false},
      {"ice over a lightning", look_of(3, Special::LIGHTNING, Obstacle::ICE, 1), false},
      {"slime over a rainbow", look_of(3, Special::RAINBOW, Obstacle::SLIME, 1), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PieceLook low = c.look;
    low.low_graphics = true;
    EXPECT_EQ(paint(c.look) != paint(low), c.changes);
  }
}

TEST(PiecePainter, a_covered_special_still_shows_under_its_cover) {
  // The covers are translucent: the special below changes the picture.
  for (Obstacle cover : {Obstacle::ICE, Obstacle::SLIME}) {
    SCOPED_TRACE(static_cast<int>(cover));
    EXPECT_NE(paint(look_of(2, Special::BOMB, cover, 1)), paint(look_of(2, Special::NONE, cover, 1)));
  }
}

}  // namespace
}  // namespace vx
