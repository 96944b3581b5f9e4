// Particle bursts: the particles a firing makes in each board effect, how they move and fade, the
// flash and ring, and when the node frees itself.
#include "game/board/view/particle_burst.h"

#include "engine/core/clock.h"
#include "engine/core/scene_tree.h"
#include "game/board/memory_board_services.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vx {
namespace {

using eng::Color;

// The channels are all different, so a check on a tinted colour also fails if two channels are
// swapped.
constexpr Color CALLER{0.2f, 0.4f, 0.6f, 1.0f};

// Bursts hang under the tree's root and free themselves, so the plain pointer from fire() holds
// only while few frames have run. The tests that run a burst to its end keep an ObjectRef instead,
// which turns false once the node is gone.
class ParticleBurstTest : public ::testing::Test {
protected:
  // The effect must be equipped in services before this call, since burst() settles the look of
  // its particles at once.
  ParticleBurst* fire(int count, float speed = 220.0f) {
    auto* b = tree.get_root().create_child<ParticleBurst>(looks, &services);
    b->burst({100.0f, 50.0f}, CALLER, count, speed);
    return b;
  }
  void frames(int n, double dt = 0.01) {
    for (int i = 0; i < n; ++i) tree.frame(dt);
  }

  // Declared before the tree, which is constructed on it and advances it in tree.frame().
  eng::ManualClock clock;
  eng::SceneTree tree{clock, eng::ClockDrive::BY_TREE};
  // The fixed seed repeats the same random looks on each run. Bursts within one test draw on from
  // the same generator, so they differ from one another.
  eng::Pcg32 looks{5};
  MemoryBoardServices services;
};

TEST_F(ParticleBurstTest, each_board_effect_tints_sizes_and_rings_its_particles) {
  struct Case {
    const char* id;
    bool ring;
    // Goes unused for fx_classic, whose case has no ring and expects CALLER untinted.
    Color tint_toward;
    Color ring_color;
  };
  const Case cases[] = {
      {"fx_classic", false, CALLER, Color::WHITE},
      {"fx_fire", true, {1.0f, 0.48f, 0.12f, 1.0f}, {1.0f, 0.65f, 0.18f, 0.85f}},
      {"fx_frost", true, {0.42f, 0.9f, 1.0f, 1.0f}, {0.55f, 0.92f, 1.0f, 0.85f}},
      {"fx_void", true, {0.8f, 0.35f, 1.0f, 1.0f}, {0.85f, 0.45f, 1.0f, 0.9f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    services.set_equipped_effect(c.id);
    ParticleBurst* b = fire(40);
    EXPECT_EQ(b->effect_id(), c.id);
    EXPECT_EQ(b->has_ring(), c.ring);
    EXPECT_EQ(b->ring_color(), c.ring_color);
    EXPECT_EQ(b->get_position(), (eng::Vec2{100.0f, 50.0f}));
    // No frame has run yet, so the values below are those at birth.
    ASSERT_EQ(b->particles().size(), 41u);  // and the flash
    const Color tint = c.ring ? Color::mix(CALLER, c.tint_toward, 0.55f) : CALLER;
    const float size_factor = c.ring ? 1.35f : 1.0f;
    // Stops at 40 because the flash is the last entry, at index 40. Even particles take the
    // effect's tint, while odd ones keep the lightened caller colour under any of the four
    // effects.
    for (std::size_t i = 0; i < 40; ++i) {
      const ParticleBurst::Particle& p = b->particles()[i];
      EXPECT_EQ(p.color, i % 2 == 0 ? tint : CALLER.lightened(0.25f));
      // With a ring the sizes run from 5.5 * 1.35 = 7.425 to 11.5 * 1.35 = 15.525 px.
      EXPECT_GE(p.size, 5.5f * size_factor - 1e-4f);
      EXPECT_LE(p.size, 11.5f * size_factor + 1e-4f);
      EXPECT_GE(p.life, 0.55 * 0.7 - 1e-6);
      EXPECT_LE(p.life, 0.55 * 1.1 + 1e-6);  // never beyond 0.605 s
      // A particle can start with more life than max_life: 0.605 / 0.55 = 1.1, so the ratio of the
      // two may begin above 1.
      EXPECT_DOUBLE_EQ(p.max_life, 0.55);
      const float speed = p.velocity.length();
      EXPECT_GE(speed, 220.0f * 0.5f - 1e-3f);
      EXPECT_LE(speed, 220.0f * 1.2f + 1e-3f);
      EXPECT_EQ(p.position, (eng::Vec2{0.0f, 0.0f}));
    }
    const ParticleBurst::Particle& flash = b->particles().back();
    EXPECT_FLOAT_EQ(flash.size, 28.0f);
    EXPECT_DOUBLE_EQ(flash.life, 0.14);
    EXPECT_EQ(flash.velocity, (eng::Vec2{0.0f, 0.0f}));
    EXPECT_EQ(flash.color, (Color{1.0f, 1.0f, 1.0f, 0.9f}));
  }
}

TEST_F(ParticleBurstTest, particles_fall_and_drag_once_per_frame_whatever_its_length) {
  struct Case {
    const char* id;
    float pull;
  };
  for (const Case& c : {Case{"fx_classic", 500.0f}, Case{"fx_fire", 260.0f}}) {
    SCOPED_TRACE(c.id);
    services.set_equipped_effect(c.id);
    ParticleBurst* b = fire(2);
    // A copy, because the frame changes the particle in place.
    const ParticleBurst::Particle before = b->particles()[0];
    frames(1, 0.02);
    const ParticleBurst::Particle& after = b->particles()[0];
    // The position moves by the velocity from before the pull and the drag.
    EXPECT_NEAR(after.position.x, before.velocity.x * 0.02f, 1e-3f);
    EXPECT_NEAR(after.position.y, before.velocity.y * 0.02f, 1e-3f);
    EXPECT_NEAR(after.velocity.x, before.velocity.x * 0.94f, 1e-3f);
    // The pull is added first and the drag then takes 6 % of the sum. With fx_classic a downward
    // speed of 100 becomes (100 + 500 * 0.02) * 0.94 = 103.4.
    EXPECT_NEAR(after.velocity.y, (before.velocity.y + c.pull * 0.02f) * 0.94f, 1e-3f);
    EXPECT_NEAR(after.rotation, before.rotation + before.spin * 0.02f, 1e-4f);
    EXPECT_NEAR(after.life, before.life - 0.02, 1e-9);
  }
}

TEST_F(ParticleBurstTest, an_empty_burst_shows_only_its_flash_and_frees_itself_at_0_42_s) {
  const eng::ObjectRef<ParticleBurst> b(fire(0));
  ASSERT_EQ(b->particles().size(), 1u);
  frames(15);
  // A spent particle stays in the list, so index 0 can still be read here.
  EXPECT_LE(b->particles()[0].life, 0.0);  // the flash is spent at 0.14 s
  // Now at 0.41 s, one frame before the end; the two frames after that reach 0.43 s, one past it.
  frames(26);
  EXPECT_TRUE(b);
  frames(2);
  EXPECT_FALSE(b);
  // A burst that never fires goes the same way.
  const eng::ObjectRef<ParticleBurst> unfired(tree.get_root().create_child<ParticleBurst>(looks, &services));
  frames(41);
  EXPECT_TRUE(unfired);
  frames(2);
  EXPECT_FALSE(unfired);
}

TEST_F(ParticleBurstTest, a_full_burst_lives_until_its_last_particle_is_spent) {
  const eng::ObjectRef<ParticleBurst> b(fire(30));
  double longest = 0.0;
  for (const auto& p : b->particles()) longest = std::max(longest, p.life);
  // Stops short of the longest life: 0.597 s gives 59 - 1 = 58 frames, or 0.58 s, and three more
  // reach 0.61 s. The flash is in the list too, but its 0.14 s is below the 0.385 s minimum of the
  // others.
  frames(static_cast<int>(std::floor(longest / 0.01)) - 1);
  EXPECT_TRUE(b);
  frames(3);
  EXPECT_FALSE(b);
}

TEST_F(ParticleBurstTest, a_new_effect_changes_only_the_bursts_fired_after_it) {
  ParticleBurst* first = fire(4);
  services.set_equipped_effect("fx_frost");
  ParticleBurst* second = fire(4);
  // The frame comes after the change of effect, so a burst that read the equipped effect again
  // while running would show it here.
  frames(1);
  EXPECT_EQ(first->effect_id(), "fx_classic");
  EXPECT_FALSE(first->has_ring());
  EXPECT_EQ(second->effect_id(), "fx_frost");
  EXPECT_TRUE(second->has_ring());
}

}  // namespace
}  // namespace vx
