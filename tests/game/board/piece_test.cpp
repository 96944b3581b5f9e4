// The piece record's obstacle rules and the gem colours.
#include "game/board/piece.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

// Ice and slime lie over a piece and leave its gem and special alone, while crate, stone and
// treasure replace it and reset both.
TEST(Piece, obstacles_keep_or_take_the_colour_and_special) {
  struct Case {
    const char* name;
    Obstacle kind;
    int hp;
    int gem;
    Special special;
    bool blocker;
    // Independent of blocker: ice is clearable without blocking, and treasure blocks without being
    // clearable.
    bool clearable;
  };
  const Case cases[] = {
      {"ice_covers", Obstacle::ICE, 1, 2, Special::ROCKET_H, false, true},
      {"slime_covers", Obstacle::SLIME, 1, 2, Special::ROCKET_H, false, true},
      {"crate_takes_both", Obstacle::CRATE, 1, -1, Special::NONE, true, true},
      {"stone_takes_both", Obstacle::STONE, 2, -1, Special::NONE, true, true},
      {"treasure_takes_both", Obstacle::TREASURE, 999, -1, Special::NONE, true, false},
      {"none_keeps_both", Obstacle::NONE, 0, 2, Special::ROCKET_H, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Piece p;
    // The colour and special must be there before the obstacle, or there would be nothing for it
    // to keep or take.
    p.setup(2, Special::ROCKET_H);
    p.set_obstacle(c.kind);
    EXPECT_EQ(p.obstacle_hp, c.hp);
    EXPECT_EQ(p.gem, c.gem);
    EXPECT_EQ(p.special, c.special);
    EXPECT_EQ(p.is_blocker(), c.blocker);
    EXPECT_EQ(p.is_clearable_obstacle(), c.clearable);
  }
}

// Putting the crate on discards colour 3 for good, so removing it resets the hit points and the
// blocking but cannot bring the colour back.
TEST(Piece, a_former_crate_stays_colourless_until_given_a_colour) {
  Piece p;
  p.setup(3, Special::NONE);
  p.set_obstacle(Obstacle::CRATE);
  p.set_obstacle(Obstacle::NONE);
  EXPECT_EQ(p.gem, PieceTypes::NO_GEM);
  EXPECT_FALSE(p.is_blocker());
  EXPECT_EQ(p.obstacle_hp, 0);
}

// Checks both sides of the gem range: -1 and 6 fall back, while 0 and 5 have colours of their own.
TEST(PieceTypes, colours_fall_back_to_grey_for_values_without_a_gem) {
  const RgbColor grey{0.72f, 0.76f, 0.84f};
  EXPECT_EQ(PieceTypes::color_for(-1), grey);
  EXPECT_EQ(PieceTypes::color_for(6), grey);
  EXPECT_EQ(PieceTypes::dark_for(-1), (RgbColor{0.42f, 0.45f, 0.52f}));
  EXPECT_EQ(PieceTypes::color_for(0), (RgbColor{1.0f, 0x4d / 255.0f, 0x5e / 255.0f}));
  EXPECT_EQ(PieceTypes::dark_for(5), (RgbColor{0xd1 / 255.0f, 0x6a / 255.0f, 0x18 / 255.0f}));
}

}  // namespace
}  // namespace vx
