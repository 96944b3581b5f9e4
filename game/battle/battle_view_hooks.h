// The battle's doors to what the player sees: the hero figures it poses, the short effects it spawns
// and the screen hooks it calls at fixed moments. The battle's rules reach pictures only through these
// interfaces, so they run the same with a screen, without one (headless) and in tests.
//
// Every operation has a neutral default: a screen overrides the hooks it offers, and the ones it
// leaves alone simply do nothing (the awaited ones return at once). The plain figure factory gives
// figures that keep their pose and placement without drawing, so the rules that need a figure on
// stage (a hit on the foe, the foe's heal, the finisher) behave the same headless.
#pragma once

#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/core/task.h"
#include "game/progress/battle_tables.h"

#include <string>
#include <string_view>

namespace vx {

// Red, green, blue and alpha from 0 to 1.
struct BattleColor {
  double r = 1.0;
  double g = 1.0;
  double b = 1.0;
  double a = 1.0;

  constexpr bool operator==(const BattleColor&) const = default;
};

// Which side a figure stands for.
enum class FigureSide { PLAYER, ENEMY };

// The poses a figure takes; VICTORY and DEFEAT stay until another ability, victory or defeat.
enum class FigurePose { IDLE, IDLE_ALT, READY, ATTACK, HIT, ABILITY, VICTORY, DEFEAT };

// One hero figure on the battle's stage. It lives as a child node of the battle.
class HeroFigure {
 public:
  virtual ~HeroFigure() = default;

  // Theme colour, side (an enemy looks left) and hero id (empty: "ray"); resets the tint to white.
  virtual void setup(BattleColor color, FigureSide side, std::string hero_id) = 0;
  // Position in the battle's space and the uniform scale the caller chose.
  virtual void set_placement(eng::Vec2 position, float scale) = 0;
  virtual void set_tint(BattleColor tint) = 0;

  virtual void play_idle_alt() = 0;
  virtual void play_ready() = 0;
  virtual void play_attack() = 0;
  virtual void play_hit() = 0;
  virtual void play_ability() = 0;
  virtual void play_victory() = 0;
  virtual void play_defeat() = 0;

  virtual eng::Vec2 position() const = 0;
  // The figure's node, a child of the battle (the finisher moves it).
  virtual eng::Node& node() = 0;
};

// Makes figures and spawns the battle's short-lived effects as children of the battle node. Effects
// run and free themselves; nothing waits for them.
class BattleViewFactory {
 public:
  virtual ~BattleViewFactory() = default;

  // A new figure added as a child of `parent`, which owns it; null when the parent refused it.
  virtual HeroFigure* add_figure(eng::Node& parent) = 0;

  // The wave over the board for an ability or an ultimate: style "fire", "heal", "frost", "lightning",
  // "stars", "slash" or "void"; `modulate` is the node's own colour multiplier.
  virtual void spawn_fire_wave(eng::Node& parent, eng::Vec2 center, float width, float height, double duration,
                               std::string_view style, BattleColor tint, BattleColor modulate) {
    (void)parent, (void)center, (void)width, (void)height, (void)duration, (void)style, (void)tint, (void)modulate;
  }
  // A rising damage number at `at`; critical numbers carry the critical label.
  enum class DamageLook { NORMAL, CRITICAL };
  virtual void show_damage(eng::Node& parent, eng::Vec2 at, int amount, DamageLook look) {
    (void)parent, (void)at, (void)amount, (void)look;
  }
  // A rising label ("+%d HP", "🛡 -%d", ...) at `at`, shown unchanged.
  virtual void show_label(eng::Node& parent, eng::Vec2 at, std::string_view text, BattleColor color) {
    (void)parent, (void)at, (void)text, (void)color;
  }
};

// A figure that keeps its pose, placement and tint and draws nothing.
class PlainHeroFigure final : public eng::Node, public HeroFigure {
 public:
  PlainHeroFigure() : eng::Node("HeroFigure") {}

  void setup(BattleColor color, FigureSide side, std::string hero_id) override;
  void set_placement(eng::Vec2 position, float scale) override;
  void set_tint(BattleColor tint) override { _tint = tint; }

  void play_idle_alt() override;
  void play_ready() override;
  void play_attack() override;
  void play_hit() override;
  void play_ability() override { _pose = FigurePose::ABILITY; }
  void play_victory() override { _pose = FigurePose::VICTORY; }
  void play_defeat() override { _pose = FigurePose::DEFEAT; }

  eng::Vec2 position() const override { return _position; }
  eng::Node& node() override { return *this; }

  FigurePose pose() const { return _pose; }
  float scale() const { return _scale; }
  BattleColor color() const { return _color; }
  BattleColor tint() const { return _tint; }
  FigureSide side() const { return _side; }
  const std::string& hero_id() const { return _hero_id; }

 private:
  bool _is_final() const { return _pose == FigurePose::VICTORY || _pose == FigurePose::DEFEAT; }

  FigurePose _pose = FigurePose::IDLE;
  eng::Vec2 _position;
  float _scale = 1.0f;
  BattleColor _color{1.0, 0.5, 0.16, 1.0};
  BattleColor _tint;
  FigureSide _side = FigureSide::PLAYER;
  std::string _hero_id = "ray";
};

// Plain figures and no effects: the battle without pictures.
class PlainBattleViewFactory : public BattleViewFactory {
 public:
  HeroFigure* add_figure(eng::Node& parent) override;
};

// The hooks the battle calls on its screen. The defaults stand for a screen that does not offer the
// hook: they do nothing, and the awaited ones return at once.
class BattleScreenHooks {
 public:
  virtual ~BattleScreenHooks() = default;

  // The intro before the first move; the battle waits for it.
  virtual eng::Task<> play_intro(std::string hero_name, std::string foe_text, bool solo_stage);
  // After the intro, offline battles only.
  virtual void start_tutorial_if_needed() {}
  virtual void flash(BattleColor color, double peak_alpha, double duration) {
    (void)color, (void)peak_alpha, (void)duration;
  }
  virtual void set_ability_dim(bool on) { (void)on; }
  virtual void play_ability_fx(BattleColor tint) { (void)tint; }
  // The knock-out show, only when both figures stand; the battle waits for it.
  virtual eng::Task<> play_finisher(bool won, HeroFigure& player_figure, HeroFigure& enemy_figure);
  // The board view's arrow over the computer's swap (the battle waits the duration itself) and the
  // move hint of the tutorial.
  virtual void show_ai_swipe_hint(int x, int y, int dx, int dy, double duration) {
    (void)x, (void)y, (void)dx, (void)dy, (void)duration;
  }
  virtual void show_move_hint() {}
  // The result card with the record that was already granted.
  virtual void show_result(bool won, const BattleResult& result) { (void)won, (void)result; }
};

}  // namespace vx
