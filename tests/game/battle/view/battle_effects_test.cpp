// The battle's short-lived effects on a manual clock: the wave's particles by style and its life,
// the damage numbers' and labels' looks, their pop, rise and fade, and that each frees itself.
#include "game/battle/view/fire_wave.h"
#include "game/battle/view/floating_text.h"

#include "engine/core/clock.h"
#include "engine/core/scene_tree.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vx {
namespace {

using eng::Color;
using eng::Vec2;

// Plays the effects by stepping a scene tree in frames of 10 ms, so every check falls on a known
// frame. The fixture makes the clock, the tree and a seeded generator; a test adds an effect to
// the root, runs some seconds and reads its state. Effects that should free themselves are watched
// through an ObjectRef, since the plain pointer dangles once they are gone.
constexpr double DT = 0.01;
constexpr float EPS = 1e-3f;
constexpr float DEGREE = 3.14159265358979f / 180.0f;
constexpr Color TINT{0.5f, 0.2f, 0.9f, 1.0f};

class BattleEffectsTest : public ::testing::Test {
protected:
  // Steps whole frames until the time is reached. The 1e-9 absorbs the rounding of summed steps:
  // 0.18 s must be 18 frames, and a clock a hair below 0.18 would otherwise add a 19th.
  void run(double seconds) {
    const double until = clock.now() + seconds - 1e-9;
    while (clock.now() < until) tree.frame(DT);
  }
  // Each wave fills an area 544 wide and 122 high around (360, 600). The limits in the tests come
  // from these numbers, such as 272 for half the width.
  FireWave* wave(const char* style, double duration = 0.6) {
    auto* w = tree.get_root().create_child<FireWave>(looks);
    w->play({360.0f, 600.0f}, 544.0f, 122.0f, duration, style, TINT);
    return w;
  }

  // The tree is built with the clock, so the clock has to be declared before it.
  eng::ManualClock clock;
  eng::SceneTree tree{clock, eng::ClockDrive::BY_TREE};
  eng::Pcg32 looks{9};
};

// Compares red, green and blue with EPS to spare at both ends; alpha is not looked at.
bool between(Color c, Color lo, Color hi) {
  return c.r >= lo.r - EPS && c.r <= hi.r + EPS && c.g >= lo.g - EPS && c.g <= hi.g + EPS && c.b >= lo.b - EPS &&
         c.b <= hi.b + EPS;
}

TEST_F(BattleEffectsTest, wave_particles_take_their_styles_colours_and_frost_falls_while_the_rest_rise) {
  struct Case {
    const char* style;
    WaveStyle as;
    Color colors[3];  // unused for the tinted styles
  };
  const Color W = Color::WHITE;
  // The last name matches none of the known styles and must fall to OTHER, which is tinted like
  // slash and void.
  const Case cases[] = {
      {"fire", WaveStyle::FIRE, {{1.0f, 0.85f, 0.25f}, {1.0f, 0.45f, 0.15f}, {1.0f, 0.75f, 0.3f}}},
      {"heal", WaveStyle::HEAL, {{0.25f, 0.95f, 0.68f}, {0.55f, 1.0f, 0.85f}, W}},
      {"frost", WaveStyle::FROST, {{0.45f, 0.9f, 1.0f}, {0.8f, 0.96f, 1.0f}, W}},
      {"lightning", WaveStyle::LIGHTNING, {{0.35f, 0.92f, 1.0f}, {1.0f, 0.94f, 0.35f}, W}},
      {"stars", WaveStyle::STARS, {{1.0f, 0.62f, 0.95f}, {1.0f, 0.9f, 0.35f}, {0.65f, 0.85f, 1.0f}}},
      {"slash", WaveStyle::SLASH, {}},
      {"void", WaveStyle::VOID, {}},
      {"sparkle", WaveStyle::OTHER, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    FireWave* w = wave(c.style);
    EXPECT_EQ(w->style(), c.as);
    EXPECT_EQ(w->get_position(), (Vec2{360.0f, 600.0f}));
    const bool tinted = c.as == WaveStyle::SLASH || c.as == WaveStyle::VOID || c.as == WaveStyle::OTHER;
    for (int i = 0; i < FireWave::PARTICLE_COUNT; ++i) {
      const FireWave::Particle& p = w->particles()[static_cast<std::size_t>(i)];
      if (tinted) {
        EXPECT_TRUE(between(p.color, TINT.lightened(0.05f), TINT.lightened(0.4f))) << i;
      } else {
        // Colours go round by index: particles 0, 3 and 6 take the first, 1, 4 and 7 the second.
        EXPECT_EQ(p.color, c.colors[i % 3]) << i;
      }
      EXPECT_LE(std::abs(p.pos.x), 272.0f);
      EXPECT_LE(std::abs(p.pos.y), 0.65f * 122.0f + EPS);
      EXPECT_LE(std::abs(p.vel.x), 90.0f);
      // Y grows downward, so frost with -60 to 180 mostly sinks, while -240 to -70 can only rise.
      if (c.as == WaveStyle::FROST) {
        EXPECT_GE(p.vel.y, -60.0f);
        EXPECT_LE(p.vel.y, 180.0f);
      } else {
        EXPECT_GE(p.vel.y, -240.0f);
        EXPECT_LE(p.vel.y, -70.0f);
      }
      EXPECT_GE(p.size, 4.0f);
      EXPECT_LE(p.size, 9.5f);
      EXPECT_FLOAT_EQ(p.max_life, 0.6f);
      // A particle starts with 0.6 to 1.1 of the wave's duration, here 0.36 to 0.66 s, so its life
      // may begin above max_life.
      EXPECT_GE(p.life, 0.6f * 0.6f - EPS);
      EXPECT_LE(p.life, 0.6f * 1.1f + EPS);
    }
    w->queue_free();
    run(DT);
  }
}

TEST_F(BattleEffectsTest, a_wave_moves_and_slows_its_particles_and_frees_itself_at_its_duration) {
  FireWave* w = wave("fire", 0.6);
  eng::ObjectRef<FireWave> ref(w);
  // Taken by value, because the frame below changes the particle in place; a reference would
  // compare it with itself.
  const FireWave::Particle before = w->particles()[0];
  run(DT);
  const FireWave::Particle& after = w->particles()[0];
  // The position moves by the velocity from before the frame, and the vertical speed drops to 95%
  // in that same frame.
  EXPECT_NEAR(after.pos.x, before.pos.x + before.vel.x * DT, EPS);
  EXPECT_NEAR(after.vel.y, before.vel.y * 0.95f, EPS);
  EXPECT_NEAR(after.life, before.life - DT, EPS);
  // One frame has passed and 57 more follow, which puts the wave at 0.58 s, still alive; the next
  // two bring it to 0.6 s and free it.
  run(0.6 - 3 * DT);
  ASSERT_TRUE(ref);
  EXPECT_NEAR(w->clock(), 0.58, 1e-6);
  run(2 * DT);
  EXPECT_FALSE(ref);
  EXPECT_EQ(tree.get_root().get_child_count(), 0);
}

TEST_F(BattleEffectsTest, lightning_bolts_flicker_every_frame_within_their_kinks) {
  FireWave* w = wave("lightning");
  const auto first = w->bolts();
  run(DT);
  const auto second = w->bolts();
  // The middle point of the middle bolt has the widest jitter, so it shows best that the kinks are
  // drawn anew each frame.
  EXPECT_NE(first[1][2], second[1][2]);
  const float rows[3] = {-0.45f * 122.0f, 0.0f, 0.45f * 122.0f};
  // The end points have no jitter and stay on their row; the kinks may stray by 24, 28 and 24 from
  // it.
  const float jitter[5] = {0.0f, 24.0f, 28.0f, 24.0f, 0.0f};
  for (int b = 0; b < 3; ++b) {
    for (int i = 0; i < 5; ++i) {
      const Vec2 p = second[static_cast<std::size_t>(b)][static_cast<std::size_t>(i)];
      EXPECT_NEAR(p.x, -272.0f + 136.0f * static_cast<float>(i), EPS);
      EXPECT_LE(std::abs(p.y - rows[b]), jitter[i] + EPS);
    }
  }
}

TEST_F(BattleEffectsTest, damage_numbers_grow_with_the_amount_and_critical_ones_are_red_and_larger) {
  struct Case {
    int amount;
    bool critical;
    float size;
    Color color;
  };
  const Color white{1.0f, 1.0f, 1.0f}, yellow{1.0f, 0.85f, 0.3f}, orange{1.0f, 0.6f, 0.2f},
      red_orange{1.0f, 0.35f, 0.2f}, red{1.0f, 0.2f, 0.25f};
  // The amounts sit on both sides of the steps at 20, 40 and 70. A critical hit adds 10 to the
  // size its amount would have: 60 gives 42 + 10 = 52, and 5 gives 28 + 10 = 38.
  const Case cases[] = {
      {1, false, 28, white},      {19, false, 28, white},  {20, false, 34, yellow}, {39, false, 34, yellow},
      {40, false, 42, orange},    {45, false, 42, orange}, {69, false, 42, orange}, {70, false, 52, red_orange},
      {500, false, 52, red_orange}, {5, true, 38, red},    {60, true, 52, red},     {75, true, 62, red},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    const eng::TextStyle s = FloatingText::damage_style(c.amount, c.critical);
    EXPECT_FLOAT_EQ(s.size, c.size);
    EXPECT_EQ(s.color, c.color);
    EXPECT_FLOAT_EQ(s.outline, 6.0f);
    EXPECT_EQ(s.outline_color, (Color{0.0f, 0.0f, 0.0f, 0.8f}));
  }
  FloatingText* t = tree.get_root().create_child<FloatingText>("КРИТИЧЕСКИЙ!");
  t->show_damage(60, FloatingText::Damage::CRITICAL);
  EXPECT_EQ(t->text(), "-60");
  EXPECT_TRUE(t->is_critical());
  FloatingText* label = tree.get_root().create_child<FloatingText>();
  label->show_label("+45 HP", {0.35f, 0.95f, 0.55f, 1.0f});
  EXPECT_EQ(label->text(), "+45 HP");
  EXPECT_FLOAT_EQ(label->style().size, 48.0f);
  EXPECT_EQ(label->style().color, (Color{0.35f, 0.95f, 0.55f, 1.0f}));
}

TEST_F(BattleEffectsTest, a_damage_number_pops_rises_fades_and_is_gone_at_1_35_s) {
  FloatingText* t = tree.get_root().create_child<FloatingText>();
  eng::ObjectRef<FloatingText> ref(t);
  t->set_position({200.0f, 300.0f});
  t->show_damage(25);
  EXPECT_EQ(t->get_scale(), (Vec2{0.0f, 0.0f}));
  // The number grows from nothing to full size in 0.18 s, then at 0.7 s it stands 60 above its
  // start, 300 - 60 = 240.
  run(0.18);
  EXPECT_NEAR(t->get_scale().x, 1.0f, EPS);
  run(0.52);  // 0.7 s
  EXPECT_NEAR(t->get_position().y, 240.0f, EPS);
  EXPECT_FLOAT_EQ(t->get_position().x, 200.0f);
  run(0.34);  // 1.04 s: still whole
  EXPECT_FLOAT_EQ(t->get_opacity(), 1.0f);
  run(0.1);
  EXPECT_LT(t->get_opacity(), 1.0f);
  // The runs add up to 1.33 s here and to 1.36 s after the next one, so the end at 1.35 s lies
  // between the two checks.
  run(0.19);  // 1.33 s
  EXPECT_TRUE(ref);
  run(0.03);
  EXPECT_FALSE(ref);
}

TEST_F(BattleEffectsTest, a_label_pops_past_its_size_settles_rises_and_is_gone_at_1_78_s) {
  FloatingText* t = tree.get_root().create_child<FloatingText>();
  eng::ObjectRef<FloatingText> ref(t);
  t->set_position({100.0f, 500.0f});
  t->show_label("\xF0\x9F\x9B\xA1 -12", {0.45f, 0.9f, 1.0f, 1.0f});
  EXPECT_EQ(t->get_scale(), (Vec2{0.0f, 0.0f}));
  EXPECT_NEAR(t->get_rotation(), -12.0f * DEGREE, EPS);
  // At the top of the pop the label is a quarter too large and has swung from -12 past upright to
  // 6 degrees; by 0.3 s both have settled.
  run(0.18);
  EXPECT_NEAR(t->get_scale().x, 1.25f, EPS);
  EXPECT_NEAR(t->get_rotation(), 6.0f * DEGREE, EPS);
  run(0.12);
  EXPECT_NEAR(t->get_scale().x, 1.0f, EPS);
  EXPECT_NEAR(t->get_rotation(), 0.0f, EPS);
  run(0.68);  // 0.98 s
  EXPECT_NEAR(t->get_position().y, 420.0f, EPS);
  run(0.44);  // 1.42 s
  EXPECT_FLOAT_EQ(t->get_opacity(), 1.0f);
  // The number is still there at 1.76 s and gone at 1.79 s, which brackets the end at 1.78 s.
  run(0.34);  // 1.76 s
  EXPECT_TRUE(ref);
  run(0.03);
  EXPECT_FALSE(ref);
  EXPECT_EQ(tree.get_root().get_child_count(), 0);
}

}  // namespace
}  // namespace vx
