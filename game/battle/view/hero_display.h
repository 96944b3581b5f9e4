// HeroDisplay: the drawn, animated hero figure of the battle, and the portrait of menus, cards and
// dialogues. A chibi knight, mage or healer (HeroLook) moves through a handful of poses; the battle
// plays poses on it as the duel goes, a portrait plays one now and then.
//
// Every layer of the figure is painted once into the texture cache (at the figure's size on screen)
// and each frame only moves, turns, shears, tints and fades those pictures: breathing and poses move
// the body group, the weapon turns about the shoulder, the cape and long hair shear in the wind, the
// hit flash fades in a flashed copy of the body. Random values (phases, blinks, sparks) come from the
// looks generator the owner hands in.
//
// The battle reaches its figures through HeroFigure; menus use the figure's own operations.
#pragma once

#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/tween.h"
#include "engine/draw/canvas_item.h"
#include "game/battle/battle_view_hooks.h"
#include "game/battle/view/hero_look.h"
#include "game/battle/view/hero_painter.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

class HeroDisplay final : public eng::Node2D, public HeroFigure {
public:
  // The figure's pose (IDLE, IDLE_ALT, READY, ATTACK, HIT, ABILITY, VICTORY, DEFEAT); VICTORY and
  // DEFEAT stay until another ability, victory or defeat.
  using State = FigurePose;

  struct Spark {
    eng::Vec2 pos;  // units, in the node's own space
    eng::Vec2 vel;  // units per second
    float life = 0.0f;
    float max_life = 0.0f;
    float size = 0.0f;
  };

  // Pose lengths (seconds) for the poses that fall back to IDLE by themselves.
  static constexpr double IDLE_ALT_TIME = 0.9;
  static constexpr double READY_TIME = 0.45;
  static constexpr double ATTACK_WINDUP_TIME = 0.12;
  static constexpr double ATTACK_TIME = 0.3;
  static constexpr double HIT_TIME = 0.36;
  static constexpr double ABILITY_CHARGE_TIME = 0.48;
  static constexpr double ABILITY_TIME = 0.95;
  static constexpr float REST_SWORD_ANGLE = -0.35f;
  static constexpr float REST_GLOW = 0.25f;
  static constexpr float FLASH_FALL = 3.8f;  // per second
  static constexpr float SPARK_MAX_LIFE = 0.72f;
  static constexpr int LOW_GRAPHICS_BURST = 4;
  static constexpr eng::Color DEFEAT_TINT{0.68f, 0.68f, 0.78f, 1.0f};
  static constexpr eng::Color DEFAULT_THEME{1.0f, 0.5f, 0.16f, 1.0f};
  // Height of the figure from the spikes of its hair to the bottom of its shadow, in units.
  static constexpr float FIGURE_HEIGHT = 148.0f;

  // `looks` must outlive the figure.
  explicit HeroDisplay(eng::Pcg32& looks);
  // A portrait of a hero for menus and dialogues: set up as the player's side, `height` pixels tall.
  static std::unique_ptr<HeroDisplay> portrait(eng::Pcg32& looks, std::string_view hero_id, eng::Color color,
                                               float height);

  // Theme colour, enemy side (mirrored, enemy colours) and hero id (empty: "ray"); resets the tint.
  void setup(eng::Color color, bool is_enemy, std::string_view hero_id = "ray");
  // Cuts every spark burst to LOW_GRAPHICS_BURST.
  void set_low_graphics(bool on) { _low_graphics = on; }

  // --- poses -------------------------------------------------------------------------------------
  void play_idle_alt() override;  // ignored in VICTORY, DEFEAT, ABILITY
  void play_ready() override;     // ignored in VICTORY, DEFEAT, ABILITY, ATTACK
  void play_attack() override;    // ignored in VICTORY, DEFEAT
  void play_hit() override;       // ignored in VICTORY, DEFEAT
  void play_ability() override;
  void play_victory() override;
  void play_defeat() override;

  // --- the battle's view of the figure -----------------------------------------------------------
  void setup(BattleColor color, FigureSide side, std::string hero_id) override;
  void set_placement(eng::Vec2 position, float scale) override;
  void set_tint(BattleColor tint) override;
  eng::Vec2 position() const override { return get_position(); }
  eng::Node& node() override { return *this; }

  // --- queries -----------------------------------------------------------------------------------
  State state() const { return _state; }
  double state_time() const { return _state_t; }
  double clock() const { return _t; }
  const std::string& hero_id() const { return _hero_id; }
  eng::Color theme_color() const { return _theme; }
  bool is_enemy() const { return _is_enemy; }
  int facing() const { return _facing; }
  const HeroLook& look() const { return _look; }
  bool is_blinking() const { return _is_blinking; }
  double alt_idle_timer() const { return _alt_idle_timer; }
  float breath() const { return _breath; }
  float cape_wave() const { return _cape_wave; }
  eng::Vec2 body_offset() const { return _body_offset; }
  float arm_raise() const { return _arm_raise; }
  float sword_angle() const { return _sword_angle; }
  float sword_glow() const { return _sword_glow; }
  float flash() const { return _flash; }
  const std::vector<Spark>& sparks() const { return _sparks; }
  // Zero until the first squash captured it.
  eng::Vec2 base_scale() const { return _base_scale; }
  // The scale the figure's pictures were last painted at (screen pixels per unit, in steps).
  float paint_scale() const { return _paint_scale; }

protected:
  // The first time the figure enters the scene: its clocks start and it stands idle. Moved to another
  // parent later (a finisher's stage), it keeps its pose.
  void ready() override;
  void process(double dt) override;
  void draw(eng::Canvas& canvas) override;

private:
  void _enter(State state);
  void _update_pose(float d);
  void _update_sparks(float d);
  void _spawn_sparks(int count, float speed_multiplier = 1.0f);
  void _squash(eng::Vec2 factor, double in, double out, eng::Trans trans);
  float _uniform(float from, float to);
  float _eased(float value, float target, float rate, float d) const;

  float _choose_paint_scale(const eng::Canvas& canvas);
  void _draw_layer(eng::Canvas& canvas, HeroLayer layer, eng::Rect2 dest, eng::Color modulate, int variant = 0);

  eng::Pcg32& _looks;
  std::string _hero_id = "ray";
  eng::Color _theme = DEFAULT_THEME;
  int _facing = 1;
  bool _is_enemy = false;
  bool _low_graphics = false;
  HeroLook _look;
  HeroPalette _flashed;  // the palette at full flash, painted into the flashed body

  State _state = State::IDLE;
  double _t = 0.0;
  double _state_t = 0.0;
  double _alt_idle_timer = 6.0;
  double _blink_timer = 2.6;
  bool _is_blinking = false;
  float _breath = 0.0f;
  float _cape_wave = 0.0f;
  eng::Vec2 _body_offset{0.0f, 0.0f};
  float _arm_raise = 0.0f;
  float _sword_angle = REST_SWORD_ANGLE;
  float _sword_glow = REST_GLOW;
  float _flash = 0.0f;
  std::vector<Spark> _sparks;
  eng::Vec2 _base_scale{0.0f, 0.0f};
  eng::ObjectRef<eng::Tween> _squash_tween;

  // Drawing scratch: what the cache's painter paints next, and the key buffer.
  float _paint_scale = 0.0f;
  HeroLayer _paint_layer = HeroLayer::BODY;
  int _paint_variant = 0;
  std::array<char, 96> _key{};
};

}  // namespace vx
