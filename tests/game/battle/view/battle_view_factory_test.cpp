// The battle's drawn views: figures and effects made as children of the battle node, and the figure
// drawn from its cached pictures (facing its foe, painted once, then only moved).
#include "game/battle/view/battle_view_factory.h"

#include "engine/core/clock.h"
#include "engine/core/scene_tree.h"
#include "engine/draw/canvas.h"
#include "engine/draw/texture_cache.h"
#include "game/battle/view/fire_wave.h"
#include "game/battle/view/floating_text.h"
#include "game/battle/view/hero_display.h"
#include "tests/support/software_target.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

using eng::Vec2;

constexpr double DT = 0.01;

class BattleViewFactoryTest : public ::testing::Test {
protected:
  void run(double seconds) {
    const double until = clock.now() + seconds - 1e-9;
    while (clock.now() < until) tree.frame(DT);
  }

  eng::ManualClock clock;
  eng::SceneTree tree{clock, eng::ClockDrive::BY_TREE};
  eng::Node2D* battle = tree.get_root().create_child<eng::Node2D>("Battle");
  eng::Pcg32 looks{21};
  bool low = false;
  HeroViewFactory views{looks, {"КРИТИЧЕСКИЙ!", [this] { return low; }}};
};

TEST_F(BattleViewFactoryTest, figures_are_drawn_hero_displays_that_read_low_graphics_when_made) {
  low = true;
  HeroFigure* figure = views.add_figure(*battle);
  ASSERT_NE(figure, nullptr);
  auto* display = dynamic_cast<HeroDisplay*>(&figure->node());
  ASSERT_NE(display, nullptr);
  EXPECT_EQ(display->get_parent(), battle);
  figure->setup({1.0, 0.3, 0.2, 1.0}, FigureSide::ENEMY, "dragon");
  run(DT);
  figure->play_ability();
  EXPECT_EQ(display->sparks().size(), 4u);
  EXPECT_EQ(display->facing(), -1);
}

TEST_F(BattleViewFactoryTest, effects_are_children_of_the_battle_placed_as_asked_and_free_themselves) {
  views.spawn_fire_wave(*battle, {360.0f, 634.0f}, 600.0f, 135.0f, 0.6, "frost", {0.4, 0.8, 1.0, 1.0},
                        {1.0, 1.0, 1.0, 1.0});
  views.show_damage(*battle, {122.0f, 1000.0f}, 75, BattleViewFactory::DamageLook::CRITICAL);
  views.show_label(*battle, {580.0f, 200.0f}, "+120 HP", {0.35, 0.95, 0.55, 1.0});
  ASSERT_EQ(battle->get_child_count(), 3);
  auto* wave = dynamic_cast<FireWave*>(battle->get_child(0));
  auto* number = dynamic_cast<FloatingText*>(battle->get_child(1));
  auto* label = dynamic_cast<FloatingText*>(battle->get_child(2));
  ASSERT_TRUE(wave && number && label);
  EXPECT_EQ(wave->get_position(), (Vec2{360.0f, 634.0f}));
  EXPECT_EQ(wave->style(), WaveStyle::FROST);
  EXPECT_FLOAT_EQ(wave->duration(), 0.6);
  EXPECT_EQ(number->get_position(), (Vec2{122.0f, 1000.0f}));
  EXPECT_EQ(number->text(), "-75");
  EXPECT_TRUE(number->is_critical());
  EXPECT_EQ(label->text(), "+120 HP");
  run(0.7);
  EXPECT_EQ(battle->get_child_count(), 2);  // the wave is gone
  run(0.7);
  EXPECT_EQ(battle->get_child_count(), 1);  // and the number
  run(0.4);
  EXPECT_EQ(battle->get_child_count(), 0);
}

// Pixels that are not the background, left and right of the figure's middle.
struct Sides {
  int behind_left = 0;
  int right = 0;
};

Sides count_sides(vx_test::SoftwareTarget& target, int mid, int w, int h) {
  Sides s;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (target.rgb(x, y) == std::array<int, 3>{0, 0, 0}) continue;
      if (x < mid - 36) ++s.behind_left;
      if (x > mid + 36) ++s.right;
    }
  }
  return s;
}

TEST_F(BattleViewFactoryTest, a_figure_faces_its_foe_and_paints_its_pictures_once) {
  constexpr int W = 240, H = 200;
  for (const bool enemy : {false, true}) {
    SCOPED_TRACE(enemy ? "enemy" : "player");
    vx_test::SoftwareTarget target(W, H);
    eng::TextureCache cache;
    eng::Canvas canvas;
    canvas.set_texture_cache(&cache);
    auto* h = battle->create_child<HeroDisplay>(looks);
    h->setup({1.0f, 0.5f, 0.16f, 1.0f}, enemy, "ray");
    h->set_position({120.0f, 110.0f});
    auto frame = [&] {
      tree.frame(DT);
      target.clear();
      canvas.begin_frame(target.renderer());
      eng::CanvasItem::draw_tree(canvas, tree.get_root());
      canvas.end_frame();
    };
    for (int i = 0; i < 20; ++i) frame();
    // The sword stands out in front: to the right for the player, to the left for an enemy.
    const Sides s = count_sides(target, 120, W, H);
    if (enemy) {
      EXPECT_GT(s.behind_left, 2 * s.right);
    } else {
      EXPECT_GT(s.right, 2 * s.behind_left);
    }
    // Through blinks, a hit with its flash and squash, an attack and sparks, the figure only moves
    // the pictures it painted in its first frames (both eyes and both flash states).
    h->play_hit();
    for (int i = 0; i < 40; ++i) frame();
    h->play_attack();
    for (int i = 0; i < 300; ++i) frame();
    const int painted = cache.size();
    h->play_hit();
    for (int i = 0; i < 300; ++i) frame();
    EXPECT_EQ(cache.size(), painted);
    EXPECT_LE(painted, 14);
    h->queue_free();
    frame();
  }
}

}  // namespace
}  // namespace vx
