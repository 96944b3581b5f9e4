// The hero figure on a manual clock: how long each pose lasts and what it falls back to, which
// poses refuse which calls, the automatic flourish, blinking, the hit flash and squashes, the sparks
// of each burst, and a figure freed in the middle of its animations.
#include "game/battle/view/hero_display.h"

#include "engine/core/clock.h"
#include "engine/core/scene_tree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace vx {
namespace {

using eng::Vec2;
using State = HeroDisplay::State;

// Drives hero figures through their poses frame by frame and reads back state, offsets, scale,
// sparks and timers. A test adds a figure to the tree, lets a frame pass, calls a pose and runs to
// a chosen moment. Most tests are tables of such calls, with a fresh figure for each row, so
// nothing carries over from the row before except the clock and the random generator, which all
// figures of a test share.
constexpr double DT = 0.01;
constexpr float EPS = 1e-3f;
constexpr float PI = 3.14159265358979f;

using Call = std::function<void(HeroDisplay&)>;
// The poses are wrapped as values of one type so that the tables below can hold them and play them
// on whichever figure a row has made.
const Call IDLE_ALT = [](HeroDisplay& h) { h.play_idle_alt(); };
const Call READY = [](HeroDisplay& h) { h.play_ready(); };
const Call ATTACK = [](HeroDisplay& h) { h.play_attack(); };
const Call HIT = [](HeroDisplay& h) { h.play_hit(); };
const Call ABILITY = [](HeroDisplay& h) { h.play_ability(); };
const Call VICTORY = [](HeroDisplay& h) { h.play_victory(); };
const Call DEFEAT = [](HeroDisplay& h) { h.play_defeat(); };

class HeroDisplayTest : public ::testing::Test {
protected:
  // Makes a figure under the root and sets it up at once. The tree owns it, so a test gets rid of
  // it with queue_free and a frame, not with delete.
  HeroDisplay* add(std::string_view id = "ray", bool enemy = false) {
    auto* h = tree.get_root().create_child<HeroDisplay>(looks);
    h->setup({0.3f, 0.6f, 1.0f, 1.0f}, enemy, id);
    return h;
  }
  // Frames of DT until `seconds` have passed.
  void run(double seconds) {
    // The small margin keeps rounding in the summed frame times from adding one frame too many.
    const double until = clock.now() + seconds - 1e-9;
    while (clock.now() < until) tree.frame(DT);
  }

  eng::ManualClock clock;
  eng::SceneTree tree{clock, eng::ClockDrive::BY_TREE};
  // The seed is fixed, so the random timers and sparks come out the same in every run; the checks
  // still use the full ranges.
  eng::Pcg32 looks{3};
};

TEST_F(HeroDisplayTest, each_passing_pose_lasts_its_time_then_falls_back_to_idle) {
  struct Case {
    const char* name;
    Call play;
    State pose;
    double length;
  };
  const Case cases[] = {
      {"flourish", IDLE_ALT, State::IDLE_ALT, 0.9}, {"ready", READY, State::READY, 0.45},
      {"attack", ATTACK, State::ATTACK, 0.3},       {"hit", HIT, State::HIT, 0.36},
      {"ability", ABILITY, State::ABILITY, 0.95},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeroDisplay* h = add();
    run(DT);
    c.play(*h);
    EXPECT_EQ(h->state(), c.pose);
    EXPECT_DOUBLE_EQ(h->state_time(), 0.0);
    // For the attack this looks at 0.28 s, where the pose must still hold, and then at 0.31 s,
    // where it must be over. An idle time under two frames proves that it ended on time and not
    // earlier.
    run(c.length - 2 * DT);
    EXPECT_EQ(h->state(), c.pose);
    run(3 * DT);
    EXPECT_EQ(h->state(), State::IDLE);
    EXPECT_LT(h->state_time(), 2 * DT);
    h->queue_free();
    run(DT);
  }
}

TEST_F(HeroDisplayTest, a_pose_refuses_the_calls_it_must_and_takes_the_others_afresh) {
  struct Case {
    const char* name;
    Call first;
    Call second;
    State expected;
    bool taken;
  };
  // The table holds both directions on purpose: victory and defeat refuse attacks, hits, ready and
  // the flourish as listed, yet give way to each other, and victory also gives way to an ability.
  const Case cases[] = {
      {"ready during an attack", ATTACK, READY, State::ATTACK, false},
      {"ready during an ability", ABILITY, READY, State::ABILITY, false},
      {"flourish during an ability", ABILITY, IDLE_ALT, State::ABILITY, false},
      {"attack after victory", VICTORY, ATTACK, State::VICTORY, false},
      {"hit after victory", VICTORY, HIT, State::VICTORY, false},
      {"ready after defeat", DEFEAT, READY, State::DEFEAT, false},
      {"flourish after defeat", DEFEAT, IDLE_ALT, State::DEFEAT, false},
      {"hit after defeat", DEFEAT, HIT, State::DEFEAT, false},
      {"attack during a hit", HIT, ATTACK, State::ATTACK, true},
      {"hit during an attack", ATTACK, HIT, State::HIT, true},
      {"attack during an attack", ATTACK, ATTACK, State::ATTACK, true},
      {"ready during a flourish", IDLE_ALT, READY, State::READY, true},
      {"ability after victory", VICTORY, ABILITY, State::ABILITY, true},
      {"defeat after victory", VICTORY, DEFEAT, State::DEFEAT, true},
      {"victory after defeat", DEFEAT, VICTORY, State::VICTORY, true},
      {"ability during an ability", ABILITY, ABILITY, State::ABILITY, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeroDisplay* h = add();
    run(DT);
    c.first(*h);
    // 0.1 s is shorter than the briefest pose, the attack with 0.3 s, so the first pose is still
    // on. It also makes the state time nonzero, which is what tells a restart from a refusal when
    // both calls ask for the same pose.
    run(0.1);
    const double before = h->state_time();
    const std::size_t sparks = h->sparks().size();
    c.second(*h);
    EXPECT_EQ(h->state(), c.expected);
    if (c.taken) {
      EXPECT_DOUBLE_EQ(h->state_time(), 0.0);
    } else {
      EXPECT_DOUBLE_EQ(h->state_time(), before);
      EXPECT_EQ(h->sparks().size(), sparks);  // a refused call throws no sparks either
    }
    h->queue_free();
    run(DT);
  }
}

TEST_F(HeroDisplayTest, victory_and_defeat_hold_for_good_and_defeat_greys_the_figure) {
  HeroDisplay* winner = add();
  HeroDisplay* loser = add("luna", true);
  run(DT);
  winner->play_victory();
  loser->play_defeat();
  EXPECT_EQ(loser->get_modulate(), HeroDisplay::DEFEAT_TINT);
  // Far longer than any passing pose, so a fallback to idle would have happened by now.
  run(20.0);
  EXPECT_EQ(winner->state(), State::VICTORY);
  EXPECT_EQ(loser->state(), State::DEFEAT);
  EXPECT_EQ(loser->get_modulate(), HeroDisplay::DEFEAT_TINT);
  // Slumped: eased all the way to its resting values.
  EXPECT_NEAR(loser->body_offset().x, -6.0f, EPS);
  EXPECT_NEAR(loser->body_offset().y, 14.0f, EPS);
  EXPECT_NEAR(loser->arm_raise(), -0.4f, EPS);
  EXPECT_NEAR(loser->sword_angle(), 0.85f, EPS);
  EXPECT_FLOAT_EQ(loser->sword_glow(), 0.05f);
  // Bouncing with the weapon high.
  const float t = static_cast<float>(winner->clock());
  EXPECT_NEAR(winner->body_offset().y, -13.0f * std::abs(std::sin(6.5f * t)), EPS);
  EXPECT_FLOAT_EQ(winner->arm_raise(), 1.15f);
  EXPECT_NEAR(winner->sword_angle(), -1.4f + 0.15f * std::sin(8.0f * t), EPS);
  // A new set-up clears the tint.
  loser->setup({1.0f, 0.5f, 0.16f, 1.0f}, true, "luna");
  EXPECT_EQ(loser->get_modulate(), eng::Color::WHITE);
}

TEST_F(HeroDisplayTest, poses_move_the_body_and_weapon_as_they_go) {
  struct Case {
    const char* name;
    Call play;
    double at;
    // The offset is a function of the time in the pose because some poses keep moving. In the
    // ability's charge at 0.3 s it gives -14 * 0.3 / 0.48 = -8.75, on the way to -14; the attack's
    // two phases have fixed offsets.
    std::function<Vec2(float s)> offset;
    float arm;
    float angle;
    float glow;
  };
  // Attack and ability are each caught twice, once drawing back and once striking, since the two
  // phases have opposite signs in arm and weapon angle. The flourish at 0.25 s has 5 * 0.25 =
  // 1.25, still below PI, so the cap on its arm swing does not act yet.
  const Case cases[] = {
      {"attack wind-up", ATTACK, 0.06, [](float) { return Vec2{-9, -5}; }, 0.9f, -1.45f, 1.0f},
      {"attack lunge", ATTACK, 0.2, [](float) { return Vec2{20, 2}; }, -0.25f, 0.68f, 1.0f},
      {"ability charge", ABILITY, 0.3, [](float s) { return Vec2{0, -14.0f * s / 0.48f}; }, 1.25f, -1.55f, 1.45f},
      {"ability strike", ABILITY, 0.7, [](float) { return Vec2{24, 5}; }, -0.35f, 0.8f, 1.6f},
      {"flourish", IDLE_ALT, 0.25,
       [](float s) { return Vec2{0, -7.5f * std::abs(std::sin(7.0f * s))}; },
       0.6f * std::sin(std::min(5.0f * 0.25f, PI)), -0.95f + 0.32f * std::sin(10.0f * 0.25f), 0.8f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeroDisplay* h = add();
    run(DT);
    c.play(*h);
    run(c.at);
    // The formulas take the time the figure itself reports, and the line below makes sure that it
    // is the time the row asked for.
    const float s = static_cast<float>(h->state_time());
    EXPECT_NEAR(s, c.at, 1e-6);
    EXPECT_NEAR(h->body_offset().x, c.offset(s).x, EPS);
    EXPECT_NEAR(h->body_offset().y, c.offset(s).y, EPS);
    EXPECT_NEAR(h->arm_raise(), c.arm, EPS);
    EXPECT_NEAR(h->sword_angle(), c.angle, EPS);
    EXPECT_NEAR(h->sword_glow(), c.glow, EPS);
    h->queue_free();
    run(DT);
  }
}

TEST_F(HeroDisplayTest, a_hit_flashes_and_shakes_the_figure_backward_and_the_flash_fades) {
  HeroDisplay* h = add();
  run(DT);
  h->play_hit();
  EXPECT_FLOAT_EQ(h->flash(), 1.0f);
  run(0.1);
  // The flash loses 3.8 a second: 0.62 is left after 0.1 s, and it would reach zero at about 0.26
  // s. At 0.3 s it must read exactly 0, not a negative value.
  EXPECT_NEAR(h->flash(), 1.0f - 3.8f * 0.1f, EPS);
  const float s = static_cast<float>(h->state_time());
  // The shake of 9 swings around -8, so the figure stays between -17 and 1, nearly always pushed
  // back. At 0.1 s it is close to the far end, about -16.9.
  EXPECT_NEAR(h->body_offset().x, 9.0f * std::sin(46.0f * s) - 8.0f, EPS);
  EXPECT_FLOAT_EQ(h->body_offset().y, 4.0f);
  EXPECT_FLOAT_EQ(h->sword_angle(), -0.1f);
  run(0.2);
  EXPECT_FLOAT_EQ(h->flash(), 0.0f);
}

TEST_F(HeroDisplayTest, squashes_return_to_the_scale_of_the_first_squash_even_after_the_caller_rescales) {
  HeroDisplay* h = add();
  h->set_scale({1.32f, 1.32f});
  run(DT);
  // Zero means that no squash has been played yet; the first one takes the scale the figure has at
  // that moment, here 1.32, as its resting scale.
  EXPECT_EQ(h->base_scale(), (Vec2{0.0f, 0.0f}));
  h->play_attack();
  EXPECT_EQ(h->base_scale(), (Vec2{1.32f, 1.32f}));
  // The attack's squash peaks at 0.09 s, wider and lower: 1.32 * 1.14 = 1.505 across and 1.32 *
  // 0.92 = 1.214 high.
  run(0.09);
  EXPECT_NEAR(h->get_scale().x, 1.32f * 1.14f, EPS);
  EXPECT_NEAR(h->get_scale().y, 1.32f * 0.92f, EPS);
  run(0.14);
  EXPECT_NEAR(h->get_scale().x, 1.32f, EPS);
  EXPECT_NEAR(h->get_scale().y, 1.32f, EPS);

  // The stored scale wins over the new one: the hit peaks at 1.32 * 1.18 = 1.558 across, not at
  // 2.36, and ends at 1.32. A caller that wants a lasting new size can't get it through set_scale
  // alone once a squash has been played.
  h->set_scale({2.0f, 2.0f});  // a finisher enlarges the figure
  h->play_hit();
  run(0.06);
  EXPECT_NEAR(h->get_scale().x, 1.32f * 1.18f, EPS);
  EXPECT_NEAR(h->get_scale().y, 1.32f * 0.86f, EPS);
  run(0.14);
  EXPECT_NEAR(h->get_scale().x, 1.32f, EPS);
  EXPECT_EQ(h->base_scale(), (Vec2{1.32f, 1.32f}));

  // A hit in the middle of an attack's squash takes over from it.
  h->play_attack();
  // The hit starts while the attack has the figure stretched. Were the resting scale read again
  // here, the figure would keep part of that stretch afterwards.
  run(0.05);
  h->play_hit();
  run(0.3);
  EXPECT_NEAR(h->get_scale().x, 1.32f, EPS);
  EXPECT_NEAR(h->get_scale().y, 1.32f, EPS);
}

TEST_F(HeroDisplayTest, the_flourish_comes_by_itself_only_while_idle) {
  HeroDisplay* idle = add();
  HeroDisplay* busy = add();
  run(DT);
  // The first wait is drawn from 4.5 to 8 s. The frame already run has taken a little off it,
  // hence the slack at the lower end only.
  EXPECT_GE(idle->alt_idle_timer(), 4.5 - 2 * DT);
  EXPECT_LE(idle->alt_idle_timer(), 8.0);
  EXPECT_NE(idle->clock(), busy->clock());  // two figures do not breathe in step
  const double first = idle->alt_idle_timer();
  run(first + DT);
  EXPECT_EQ(idle->state(), State::IDLE_ALT);
  // Later waits are drawn afresh from a longer range, 5.5 to 9 s.
  EXPECT_GE(idle->alt_idle_timer(), 5.5 - 2 * DT);
  EXPECT_LE(idle->alt_idle_timer(), 9.0);

  // Kept in READY for ten seconds: its timer never runs and no flourish comes.
  busy->play_ready();
  // Read after play_ready, because the wait may have been drawn anew while the idle figure was
  // being watched.
  const double busy_timer = busy->alt_idle_timer();
  // READY lasts 0.45 s, so renewing it every 0.4 s never lets it lapse. The 25 rounds make 10 s,
  // more than the longest wait of 9 s, so a running timer would have brought a flourish.
  for (int i = 0; i < 25; ++i) {
    busy->play_ready();
    run(0.4);
    ASSERT_EQ(busy->state(), State::READY);
  }
  EXPECT_NEAR(busy->alt_idle_timer(), busy_timer, 1e-9);
}

TEST_F(HeroDisplayTest, eyes_close_briefly_and_stay_open_a_few_seconds) {
  HeroDisplay* h = add();
  // The time of each toggle of the eyes over 30 s.
  std::vector<double> closed_at, opened_at;
  bool was = false;
  while (clock.now() < 30.0) {
    tree.frame(DT);
    // Only changes are recorded: closing goes into one list, opening into the other. The eyes
    // start open, so the two lists alternate and opened_at[i] belongs to closed_at[i].
    if (h->is_blinking() != was) (h->is_blinking() ? closed_at : opened_at).push_back(clock.now());
    was = h->is_blinking();
  }
  ASSERT_GE(closed_at.size(), 6u);
  EXPECT_NEAR(closed_at[0], 2.6, DT + 1e-9);
  // The last closing is left out as a start, since its opening may fall after the 30 s. Each time
  // is seen only at a frame's end, which is why one DT is allowed either way.
  for (std::size_t i = 0; i + 1 < closed_at.size(); ++i) {
    EXPECT_NEAR(opened_at[i] - closed_at[i], 0.11, DT + 1e-9);
    const double open = closed_at[i + 1] - opened_at[i];
    EXPECT_GE(open, 2.2 - DT);
    EXPECT_LE(open, 4.4 + DT);
  }
}

TEST_F(HeroDisplayTest, each_burst_throws_its_sparks_and_low_graphics_cut_bursts_to_four) {
  struct Case {
    const char* name;
    Call play;
    int count;
    float speed;
  };
  const Case cases[] = {
      {"flourish", IDLE_ALT, 6, 1.1f}, {"attack", ATTACK, 8, 1.3f}, {"ability", ABILITY, 16, 1.6f},
      {"victory", VICTORY, 14, 1.4f},  {"hit", HIT, 0, 1.0f},       {"ready", READY, 0, 1.0f},
      {"defeat", DEFEAT, 0, 1.0f},
  };
  for (const bool low : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (low ? " low" : ""));
      HeroDisplay* h = add();
      h->set_low_graphics(low);
      run(DT);
      c.play(*h);
      // Low graphics cap a burst and never add to it: the attack's 8 become 4, while a hit keeps
      // its 0. The count is read before the next frame, so no spark has moved or gone out yet.
      ASSERT_EQ(static_cast<int>(h->sparks().size()), low ? std::min(c.count, 4) : c.count);
      for (const HeroDisplay::Spark& s : h->sparks()) {
        EXPECT_GE(s.pos.x, -24.0f);
        EXPECT_LE(s.pos.x, 24.0f);
        EXPECT_GE(s.pos.y, -46.0f);
        EXPECT_LE(s.pos.y, 12.0f);
        // The angle lies between -153 and -27 degrees; as y grows downward, every spark flies
        // upward, to the left or to the right.
        const float a = std::atan2(s.vel.y, s.vel.x);
        EXPECT_GE(a, -0.85f * PI - EPS);
        EXPECT_LE(a, -0.15f * PI + EPS);
        // The speed range of 35 to 95 is scaled by the burst: the ability's 1.6 makes it 56 to
        // 152.
        EXPECT_GE(s.vel.length(), 35.0f * c.speed - EPS);
        EXPECT_LE(s.vel.length(), 95.0f * c.speed + EPS);
        EXPECT_GE(s.life, 0.35f);
        EXPECT_LE(s.life, 0.72f);
        // Each spark counts against the same full life of 0.72 s, so one born with 0.35 s starts
        // about half spent.
        EXPECT_FLOAT_EQ(s.max_life, 0.72f);
        EXPECT_GE(s.size, 3.5f);
        EXPECT_LE(s.size, 7.0f);
      }
      h->queue_free();
      run(DT);
    }
  }
}

TEST_F(HeroDisplayTest, sparks_rise_faster_and_go_out_and_the_charge_adds_two_at_a_time) {
  HeroDisplay* h = add();
  h->set_low_graphics(true);
  run(DT);
  h->play_attack();
  // A copy, since the next frame updates the spark in the list itself.
  const HeroDisplay::Spark first = h->sparks().front();
  run(DT);
  const HeroDisplay::Spark& moved = h->sparks().front();
  EXPECT_NEAR(moved.pos.x, first.pos.x + first.vel.x * DT, EPS);
  EXPECT_NEAR(moved.pos.y, first.pos.y + first.vel.y * DT, EPS);
  // The pull is upward: 35 a second is 0.35 a frame, taken from a speed that is already negative.
  // The position above still uses the speed from before the change.
  EXPECT_NEAR(moved.vel.y, first.vel.y - 35.0f * DT, EPS);
  EXPECT_NEAR(moved.life, first.life - DT, EPS);
  // Longer than the longest life of 0.72 s, so the list is empty before the ability is tried.
  run(0.75);
  EXPECT_TRUE(h->sparks().empty());

  // Low graphics: 4 sparks, then the charge phase adds none or two in each frame.
  h->play_ability();
  std::size_t last = h->sparks().size();
  EXPECT_EQ(last, 4u);
  bool added = false;
  // 40 frames are 0.4 s, within the charge, whose rise is timed over 0.48 s.
  for (int i = 0; i < 40; ++i) {
    run(DT);
    const std::size_t now = h->sparks().size();
    // Old sparks may go out meanwhile, so only growth is checked. The test also keeps the unsigned
    // subtraction below from wrapping round when the list has shrunk.
    if (now > last) {
      EXPECT_EQ(now - last, 2u);
      added = true;
    }
    last = now;
  }
  EXPECT_TRUE(added);
}

TEST_F(HeroDisplayTest, set_up_names_the_hero_side_and_facing) {
  HeroDisplay* h = add("", false);
  // An empty id falls back to ray, whereas an unknown one is kept as given and only its look
  // becomes "other".
  EXPECT_EQ(h->hero_id(), "ray");
  EXPECT_EQ(h->facing(), 1);
  h->setup({1, 1, 1, 1}, true, "nobody");
  EXPECT_EQ(h->hero_id(), "nobody");
  EXPECT_EQ(h->facing(), -1);
  EXPECT_TRUE(h->is_enemy());
  EXPECT_EQ(h->look().kind, "other");

  // The battle's view of the same figure.
  HeroFigure& figure = *h;
  figure.setup({0.2, 0.4, 0.6, 1.0}, FigureSide::PLAYER, "mira");
  figure.set_placement({120.0f, 300.0f}, 1.32f);
  figure.set_tint({1.18, 0.84, 0.84, 1.0});
  EXPECT_EQ(h->hero_id(), "mira");
  EXPECT_EQ(h->facing(), 1);
  EXPECT_EQ(figure.position(), (Vec2{120.0f, 300.0f}));
  EXPECT_EQ(h->get_scale(), (Vec2{1.32f, 1.32f}));
  EXPECT_EQ(h->get_modulate(), (eng::Color{1.18f, 0.84f, 0.84f, 1.0f}));
  EXPECT_EQ(&figure.node(), h);
}

TEST_F(HeroDisplayTest, a_portrait_needs_no_battle_and_stands_the_height_it_was_asked) {
  // A figure at scale 1 counts as 148 high, so asking for 148 * 1.5 = 222 must give a scale of
  // 1.5.
  std::unique_ptr<HeroDisplay> p = HeroDisplay::portrait(looks, "flora", {0.4f, 0.9f, 0.5f, 1.0f}, 148.0f * 1.5f);
  EXPECT_EQ(p->hero_id(), "flora");
  EXPECT_FALSE(p->is_enemy());
  EXPECT_NEAR(p->get_scale().x, 1.5f, EPS);
  // The tree takes ownership here and p is left empty, so the figure is used through the returned
  // pointer from now on.
  HeroDisplay* shown = tree.get_root().add_child(std::move(p));
  run(DT);
  shown->play_ready();
  EXPECT_EQ(shown->state(), State::READY);
}

TEST_F(HeroDisplayTest, a_figure_moved_to_another_parent_keeps_its_pose_and_clock) {
  HeroDisplay* h = add();
  run(0.5);
  h->play_victory();
  run(0.2);
  const double t = h->clock();
  eng::Node2D* stage = tree.get_root().create_child<eng::Node2D>("FinisherStage");
  // Ownership comes out with the removed node, and h stays valid because the same object is handed
  // on. No frame runs in between, so the clock must match exactly.
  std::unique_ptr<eng::Node> moved = tree.get_root().remove_child(*h);
  ASSERT_NE(stage->add_child(std::move(moved)), nullptr);
  EXPECT_EQ(h->state(), State::VICTORY);
  EXPECT_DOUBLE_EQ(h->clock(), t);
  run(0.5);
  EXPECT_EQ(h->state(), State::VICTORY);
}

TEST_F(HeroDisplayTest, a_figure_freed_in_the_middle_of_its_animations_is_left_alone) {
  HeroDisplay* h = add();
  eng::ObjectRef<HeroDisplay> ref(h);
  run(DT);
  h->play_ability();
  run(0.05);
  h->play_hit();  // a squash tween is running
  run(0.02);
  h->queue_free();
  run(DT);
  EXPECT_FALSE(ref);
  // A second outlasts the squashes, so a tween that still held the freed figure would step on it
  // here.
  run(1.0);  // the tree steps on without the figure's tweens
  EXPECT_EQ(tree.get_root().get_child_count(), 0);
}

}  // namespace
}  // namespace vx
