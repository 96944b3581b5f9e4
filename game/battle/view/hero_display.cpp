// The hero figure's poses, its per-frame clock and its drawing from cached layers.
//
// Sections: set-up, poses, per-frame update, sparks, drawing.
#include "game/battle/view/hero_display.h"

#include "engine/draw/canvas.h"
#include "game/battle/view/battle_colors.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vx {

namespace {

using eng::Color;
using eng::Rect2;
using eng::Vec2;

constexpr float PI = 3.14159265358979f;

constexpr double FIRST_T_MAX = 3.0;
constexpr double FIRST_ALT_MIN = 4.5, FIRST_ALT_MAX = 8.0;
constexpr double NEXT_ALT_MIN = 5.5, NEXT_ALT_MAX = 9.0;
constexpr double BLINK_CLOSED = 0.11;
constexpr double BLINK_OPEN_MIN = 2.2, BLINK_OPEN_MAX = 4.4;
constexpr double FIRST_BLINK = 2.6;
constexpr int SPARK_RESERVE = 96;  // an ability's 16 and its charge's 2 a frame, with room

constexpr Color SHADOW_COLOR{0.0f, 0.0f, 0.0f, 0.34f};
constexpr Color RING_GOLD{1.0f, 0.86f, 0.3f, 0.55f};

// Paint scales come in quarter steps: a figure at 1.32 on screen is painted at 1.5 and keeps those
// pictures through its squashes; only a change beyond the hysteresis below paints anew.
constexpr float PAINT_STEP = 0.25f;
constexpr float MIN_PAINT_SCALE = 0.25f;
constexpr float MAX_PAINT_SCALE = 4.0f;
constexpr float UPSCALE_SLACK = 1.25f;   // drawn up to this much larger than painted
// With both limits, pictures painted at 1.5 serve on-screen scales from 0.9 to 1.875.
constexpr float DOWNSCALE_SLACK = 0.6f;  // or down to this fraction

// How much of the cape's wave reaches the bottom of each swaying layer.
constexpr float OUTER_CAPE_SWAY = 1.0f;
constexpr float INNER_CAPE_SWAY = 0.6f;
constexpr float HAIR_SWAY = 0.4f;

// Bit flags: 3 means flashed with closed eyes. The value is also part of the cache key, which
// keeps the variants' pictures apart.
enum BodyVariant { OPEN_EYES = 0, CLOSED_EYES = 1, FLASHED = 2 };

const char* layer_name(HeroLayer layer) {
  // Indexed by the layer's value, so the order must follow HeroLayer. The names go into cache keys
  // and must differ, or two layers would share a picture.
  static constexpr const char* NAMES[HERO_LAYER_COUNT] = {"shadow", "aura", "wings", "hair", "cape1", "cape2",
                                                          "body", "halo", "weapon", "orb", "core", "ring"};
  return NAMES[static_cast<int>(layer)];
}

// Layers painted in white carry no hero colours in their key.
bool is_white_layer(HeroLayer layer) {
  // These take their colour from the modulate when drawn, so one picture per paint scale serves
  // all heroes.
  return layer == HeroLayer::SHADOW || layer == HeroLayer::AURA || layer == HeroLayer::HALO ||
         layer == HeroLayer::ORB_GLOW || layer == HeroLayer::RING;
}

// A shear that moves points below `top` sideways by `shift` at the height `bottom`.
eng::Transform2D sway(float top, float bottom, float shift) {
  // The shift grows linearly from zero at `top`, so the two heights must differ. With top 10,
  // bottom 60 and shift 5, `k` is 0.1 and a point at 35 moves by 2.5.
  const float k = shift / (bottom - top);
  return {{1.0f, 0.0f}, {k, 1.0f}, {-k * top, 0.0f}};
}

// `center` stays where it is: a rectangle from -10 to 10 scaled by 1.5 about 0 becomes -15 to 15.
Rect2 scaled_about(Rect2 r, Vec2 center, Vec2 s) {
  const Vec2 p = center + Vec2{(r.position.x - center.x) * s.x, (r.position.y - center.y) * s.y};
  return {p, {r.size.x * s.x, r.size.y * s.y}};
}

}  // namespace

// --- set-up ------------------------------------------------------------------------------------

HeroDisplay::HeroDisplay(eng::Pcg32& looks) : eng::Node2D("HeroDisplay"), _looks(looks) {
  // Reserved up front so that ordinary bursts don't reallocate during play.
  _sparks.reserve(SPARK_RESERVE);
  // Builds a look from the default members, so the figure can be drawn even before setup().
  _look = HeroLook::of(_theme, _is_enemy, _hero_id);
  _flashed = _look.flashed(1.0f);
}

// The caller owns the figure, which faces right as a hero of the player's side. Heights below 1
// count as 1, which keeps the scale above zero.
std::unique_ptr<HeroDisplay> HeroDisplay::portrait(eng::Pcg32& looks, std::string_view hero_id, Color color,
                                                   float height) {
  auto figure = std::make_unique<HeroDisplay>(looks);
  figure->setup(color, false, hero_id);
  const float s = std::max(height, 1.0f) / FIGURE_HEIGHT;
  figure->set_scale({s, s});
  return figure;
}

// Changes the look but not the pose, its clock or the sparks. An empty id becomes "ray".
void HeroDisplay::setup(Color color, bool is_enemy, std::string_view hero_id) {
  _theme = color;
  _is_enemy = is_enemy;
  _hero_id = hero_id.empty() ? std::string("ray") : std::string(hero_id);
  _facing = is_enemy ? -1 : 1;
  // The look is derived from the three members set above, and the flashed palette from the look,
  // so this order matters.
  _look = HeroLook::of(_theme, _is_enemy, _hero_id);
  _flashed = _look.flashed(1.0f);
  // Clears an earlier tint, including the one from defeat; a tint meant to last must be set after
  // setup().
  set_modulate(Color::WHITE);
  queue_redraw();
}

void HeroDisplay::setup(BattleColor color, FigureSide side, std::string hero_id) {
  setup(to_color(color), side == FigureSide::ENEMY, hero_id);
}

void HeroDisplay::set_placement(Vec2 position, float scale) {
  set_position(position);
  set_scale({scale, scale});
}

// Shares the node's modulate with setup() and play_defeat(), so the latest call wins.
void HeroDisplay::set_tint(BattleColor tint) { set_modulate(to_color(tint)); }

// Random clocks keep figures shown together from breathing and fidgeting in step. A pose started
// before this call is dropped for IDLE.
void HeroDisplay::ready() {
  _t = _uniform(0.0f, static_cast<float>(FIRST_T_MAX));
  _alt_idle_timer = _uniform(static_cast<float>(FIRST_ALT_MIN), static_cast<float>(FIRST_ALT_MAX));
  _blink_timer = FIRST_BLINK;
  _state = State::IDLE;
  _state_t = 0.0;
}

float HeroDisplay::_uniform(float from, float to) {
  return from + (to - from) * static_cast<float>(_looks.real());
}

// --- poses -------------------------------------------------------------------------------------

void HeroDisplay::_enter(State state) {
  _state = state;
  // Restarting the clock even for the same state lets a second attack replay from its wind-up.
  _state_t = 0.0;
}

// Also called by process() when the idle timer runs out. It yields to the ending poses and to an
// ability, but replaces an attack, a hit or the ready stance.
void HeroDisplay::play_idle_alt() {
  if (_state == State::VICTORY || _state == State::DEFEAT || _state == State::ABILITY) return;
  _enter(State::IDLE_ALT);
  _spawn_sparks(6, 1.1f);
}

void HeroDisplay::play_ready() {
  // Unlike the idle variation, this also leaves a running attack alone.
  if (_state == State::VICTORY || _state == State::DEFEAT || _state == State::ABILITY || _state == State::ATTACK)
    return;
  _enter(State::READY);
}

void HeroDisplay::play_attack() {
  // Only the ending poses block an attack; it may cut an ability short.
  if (_state == State::VICTORY || _state == State::DEFEAT) return;
  _enter(State::ATTACK);
  _spawn_sparks(8, 1.3f);
  _squash({1.14f, 0.92f}, 0.09, 0.14, eng::Trans::BACK);
}

void HeroDisplay::play_hit() {
  if (_state == State::VICTORY || _state == State::DEFEAT) return;
  _enter(State::HIT);
  // Full flash: process() lowers it and draw() uses it as the opacity of the flashed body.
  _flash = 1.0f;
  _squash({1.18f, 0.86f}, 0.06, 0.14, eng::Trans::QUAD);
}

// No state blocks this pose, so it takes over from victory and defeat too.
void HeroDisplay::play_ability() {
  _enter(State::ABILITY);
  _spawn_sparks(16, 1.6f);
}

void HeroDisplay::play_victory() {
  _enter(State::VICTORY);
  _spawn_sparks(14, 1.4f);
}

void HeroDisplay::play_defeat() {
  _enter(State::DEFEAT);
  // The tint stays on the figure until setup() or set_tint() replaces it.
  set_modulate(DEFEAT_TINT);
}

// Stretches the figure by `factor` over `in` seconds and returns it to rest over `out`. It changes
// the node's scale, separately from the pose values.
void HeroDisplay::_squash(Vec2 factor, double in, double out, eng::Trans trans) {
  // The rest scale is taken once, at the first squash. Reading it again in mid-squash would take a
  // stretched scale for the rest, and repeated hits would deform the figure for good.
  if (_base_scale == Vec2{0.0f, 0.0f}) _base_scale = get_scale();
  // Two live tweens would both write the scale, so the running one is stopped first.
  if (eng::Tween* running = _squash_tween.get()) running->kill();
  const Vec2 base = _base_scale;
  eng::Tween& tween = create_tween();
  tween.set_trans(trans).set_ease(eng::Ease::OUT);
  auto get = [this] { return get_scale(); };
  auto set = [this](Vec2 s) { set_scale(s); };
  tween.tween_vec2(get, set, Vec2{base.x * factor.x, base.y * factor.y}, in);
  tween.tween_vec2(get, set, base, out);
  _squash_tween = eng::ObjectRef<eng::Tween>(tween);
}

// --- per-frame update --------------------------------------------------------------------------

float HeroDisplay::_eased(float value, float target, float rate, float d) const {
  // Covers a share of the remaining gap; the cap stops a long frame from overshooting. At rate 10,
  // a frame of 1/60 s closes a sixth of the gap and one of 0.2 s lands on the target.
  return value + (target - value) * std::min(1.0f, rate * d);
}

// The order matters: the idle timer may change the state, and the breath must be current before
// the pose reads it.
void HeroDisplay::process(double dt) {
  const float d = static_cast<float>(dt);
  _t += dt;
  _state_t += dt;

  _blink_timer -= dt;
  if (_blink_timer <= 0.0) {
    // One timer serves both phases: it closes the eyes for 0.11 s, then opens them for a random
    // 2.2 to 4.4 s.
    _is_blinking = !_is_blinking;
    _blink_timer = _is_blinking ? BLINK_CLOSED
                                : _uniform(static_cast<float>(BLINK_OPEN_MIN), static_cast<float>(BLINK_OPEN_MAX));
  }

  // The timer runs in IDLE alone, so other poses pause it rather than use it up.
  if (_state == State::IDLE) {
    _alt_idle_timer -= dt;
    if (_alt_idle_timer <= 0.0) {
      _alt_idle_timer = _uniform(static_cast<float>(NEXT_ALT_MIN), static_cast<float>(NEXT_ALT_MAX));
      play_idle_alt();
    }
  }

  const float t = static_cast<float>(_t);
  // The breath repeats about every 2.1 s and the cape about every 1.5 s, so the two drift against
  // each other.
  _breath = 3.2f * std::sin(3.0f * t);
  _cape_wave = 6.5f * std::sin(4.3f * t);
  // Falls linearly and stops at zero; a full flash lasts 1 / FLASH_FALL seconds.
  _flash = std::max(0.0f, _flash - FLASH_FALL * d);

  _update_pose(d);
  _update_sparks(d);
  queue_redraw();
}

void HeroDisplay::_update_pose(float d) {
  // Poses that end by themselves fall back to IDLE first, and IDLE eases in from this very frame.
  const double s0 = _state_t;
  // Victory and defeat are absent here, so they hold until another call changes the state.
  if ((_state == State::IDLE_ALT && s0 >= IDLE_ALT_TIME) || (_state == State::READY && s0 >= READY_TIME) ||
      (_state == State::ATTACK && s0 >= ATTACK_TIME) || (_state == State::HIT && s0 >= HIT_TIME) ||
      (_state == State::ABILITY && s0 >= ABILITY_TIME))
    _enter(State::IDLE);

  // Read after the fallback above, which may have reset the pose's clock.
  const float s = static_cast<float>(_state_t);
  const float t = static_cast<float>(_t);
  switch (_state) {
    case State::IDLE:
      // IDLE eases every value from wherever the last pose left it, so timed poses can end
      // abruptly without a visible jump.
      _body_offset = {_eased(_body_offset.x, 0.0f, 10.0f, d), _eased(_body_offset.y, _breath, 10.0f, d)};
      _arm_raise = _eased(_arm_raise, 0.0f, 8.0f, d);
      _sword_angle = _eased(_sword_angle, REST_SWORD_ANGLE + 0.08f * std::sin(2.2f * t), 8.0f, d);
      _sword_glow = _eased(_sword_glow, 0.28f + 0.12f * std::sin(4.0f * t), 6.0f, d);
      break;
    case State::IDLE_ALT:
      // The absolute sine gives hops and no dips: 7.5 up, about every 0.45 s.
      _body_offset = {0.0f, -7.5f * std::abs(std::sin(7.0f * s))};
      // Capping the angle at PI makes this a single raise: the arm peaks after about 0.31 s, is
      // down at 0.63 s and stays there.
      _arm_raise = 0.6f * std::sin(std::min(5.0f * s, PI));
      _sword_angle = -0.95f + 0.32f * std::sin(10.0f * s);
      _sword_glow = 0.8f;
      break;
    case State::READY:
      _body_offset = {_eased(_body_offset.x, 4.0f, 12.0f, d), _eased(_body_offset.y, -3.0f, 12.0f, d)};
      _arm_raise = _eased(_arm_raise, 0.45f, 12.0f, d);
      _sword_angle = _eased(_sword_angle, -0.85f, 12.0f, d);
      _sword_glow = 0.85f;
      break;
    case State::ATTACK:
      // Values are set outright, so the figure snaps from leaning back to lunging. Positive x
      // means forwards for both sides, as draw() mirrors it for an enemy.
      if (_state_t < ATTACK_WINDUP_TIME) {
        _body_offset = {-9.0f, -5.0f};
        _arm_raise = 0.9f;
        _sword_angle = -1.45f;
      } else {
        _body_offset = {20.0f, 2.0f};
        _arm_raise = -0.25f;
        _sword_angle = 0.68f;
      }
      _sword_glow = 1.0f;
      break;
    case State::HIT:
      // Shakes about seven times a second between -17 and 1, so the figure is mostly knocked back.
      // Arm raise and glow keep the values of the pose that was hit.
      _body_offset = {9.0f * std::sin(46.0f * s) - 8.0f, 4.0f};
      _sword_angle = -0.1f;
      break;
    case State::ABILITY:
      if (_state_t < ABILITY_CHARGE_TIME) {
        // Rises steadily, reaching 14 up as the charge ends.
        _body_offset = {0.0f, -14.0f * s / static_cast<float>(ABILITY_CHARGE_TIME)};
        _arm_raise = 1.25f;
        _sword_angle = -1.55f;
        _sword_glow = 1.45f;
        // The chance is taken per frame, so a higher frame rate gives more sparks.
        if (_looks.real() < 0.45) _spawn_sparks(2, 1.5f);
      } else {
        _body_offset = {24.0f, 5.0f};
        _arm_raise = -0.35f;
        _sword_angle = 0.8f;
        _sword_glow = 1.6f;
      }
      break;
    case State::VICTORY:
      // Runs on the figure's own clock and not the pose's, so winners with different starting
      // clocks hop out of step.
      _body_offset = {0.0f, -13.0f * std::abs(std::sin(6.5f * t))};
      _arm_raise = 1.15f;
      _sword_angle = -1.4f + 0.15f * std::sin(8.0f * t);
      _sword_glow = 1.15f;
      if (_looks.real() < 0.1) _spawn_sparks(1, 1.2f);
      break;
    case State::DEFEAT:
      // Sinks and leans back gradually, without the breath that IDLE adds.
      _body_offset = {_eased(_body_offset.x, -6.0f, 6.0f, d), _eased(_body_offset.y, 14.0f, 6.0f, d)};
      _arm_raise = _eased(_arm_raise, -0.4f, 6.0f, d);
      _sword_angle = _eased(_sword_angle, 0.85f, 6.0f, d);
      _sword_glow = 0.05f;
      break;
  }
}

// --- sparks ------------------------------------------------------------------------------------

void HeroDisplay::_spawn_sparks(int count, float speed_multiplier) {
  // Caps a single call, not the number of live sparks.
  if (_low_graphics && count > LOW_GRAPHICS_BURST) count = LOW_GRAPHICS_BURST;
  for (int i = 0; i < count; ++i) {
    Spark s;
    s.pos = {_uniform(-24.0f, 24.0f), _uniform(-46.0f, 12.0f)};
    // Negative angles point up: the sparks leave in a fan from 153 to 27 degrees above the
    // horizontal.
    const float a = _uniform(-0.85f * PI, -0.15f * PI);
    const float speed = _uniform(35.0f, 95.0f) * speed_multiplier;
    s.vel = Vec2{std::cos(a), std::sin(a)} * speed;
    // Usually shorter than max_life, against which draw() measures size and opacity, so
    // short-lived sparks also start smaller and fainter.
    s.life = _uniform(0.35f, SPARK_MAX_LIFE);
    s.max_life = SPARK_MAX_LIFE;
    s.size = _uniform(3.5f, 7.0f);
    _sparks.push_back(s);
  }
}

void HeroDisplay::_update_sparks(float d) {
  for (Spark& s : _sparks) {
    s.life -= d;
    if (s.life <= 0.0f) continue;
    s.pos += s.vel * d;
    // Negative y is up, so sparks gain upward speed as they age.
    s.vel.y -= 35.0f * d;
  }
  // Removed after the loop, since erasing inside it would invalidate the iteration. The vector
  // keeps its capacity for the next burst.
  std::erase_if(_sparks, [](const Spark& s) { return s.life <= 0.0f; });
}

// --- drawing -----------------------------------------------------------------------------------

float HeroDisplay::_choose_paint_scale(const eng::Canvas& canvas) {
  const Vec2 s = canvas.transform().get_scale();
  // The larger axis decides, so a squashed figure stays sharp in both directions.
  const float on_screen = std::max(s.x, s.y);
  // A paint scale of zero means none has been chosen yet, which forces a choice on the first draw.
  if (_paint_scale > 0.0f && on_screen <= _paint_scale * UPSCALE_SLACK && on_screen >= _paint_scale * DOWNSCALE_SLACK)
    return _paint_scale;
  // Rounds up so that a new picture is not enlarged, except above the limit: a scale of 6 is
  // painted at 4 and stretched.
  const float stepped = std::ceil(on_screen / PAINT_STEP) * PAINT_STEP;
  _paint_scale = std::clamp(stepped, MIN_PAINT_SCALE, MAX_PAINT_SCALE);
  return _paint_scale;
}

// Draws one layer into `dest`, in the current transform's units, painting its picture if the cache
// lacks it. _choose_paint_scale() must have run first, as the key and the picture size depend on
// it.
void HeroDisplay::_draw_layer(eng::Canvas& canvas, HeroLayer layer, Rect2 dest, Color modulate, int variant) {
  const Rect2 box = HeroPainter::bounds(layer);
  // Paint scales are multiples of a quarter, so a whole number identifies them: 1.5 gives 6.
  const int step = static_cast<int>(std::lround(_paint_scale / PAINT_STEP));
  if (is_white_layer(layer)) {
    std::snprintf(_key.data(), _key.size(), "hero:%s:%d", layer_name(layer), step);
  } else {
    const SDL_Color c = _theme.to_sdl();
    // The key must name whatever changes the painted result, here kind, theme colour, side, scale
    // and variant; leaving one out would show another figure's picture. The buffer must fit the
    // longest key, since snprintf cuts without complaint and shortened keys could coincide.
    std::snprintf(_key.data(), _key.size(), "hero:%s:%.*s:%02x%02x%02x:%d:%d:%d", layer_name(layer),
                  static_cast<int>(_look.kind.size()), _look.kind.data(), c.r, c.g, c.b, _is_enemy ? 1 : 0, step,
                  variant);
  }
  // The painter below reads these members, so they must be set before draw_cached() and hold until
  // it has painted; the next layer overwrites them.
  _paint_layer = layer;
  _paint_variant = variant;
  // Rounded up to whole pixels so that the right and bottom edges are not cut off.
  const Vec2 size{std::ceil(box.size.x * _paint_scale), std::ceil(box.size.y * _paint_scale)};
  // The painter captures only `this`, so handing it over allocates nothing.
  canvas.draw_cached(
      std::string_view(_key.data()), size,
      [this](eng::Canvas& c) {
        const Rect2 b = HeroPainter::bounds(_paint_layer);
        // Moves the layer's top left corner to the picture's origin: with a box starting at -40
        // and scale 1.5, the shift is 60 and -40 lands on 0.
        c.push_transform({{_paint_scale, 0.0f}, {0.0f, _paint_scale}, b.position * -_paint_scale});
        const bool flashed = (_paint_variant & FLASHED) != 0;
        HeroPainter::paint(c, _look, flashed ? _flashed : _look.palette, _paint_layer,
                           (_paint_variant & CLOSED_EYES) != 0);
        c.pop_transform();
      },
      dest, modulate);
}

// Layers are drawn from back to front, so the order of calls decides what covers what. Each pushed
// transform needs its own pop, or later layers would inherit it.
void HeroDisplay::draw(eng::Canvas& canvas) {
  // Chosen once, before any layer and in the node's own transform, so that the whole figure shares
  // one paint scale.
  _choose_paint_scale(canvas);
  const float t = static_cast<float>(_t);
  const float glow = _sword_glow;
  const Color glow_color = _look.palette.glow;

  // Ground: neither shifted nor mirrored.
  _draw_layer(canvas, HeroLayer::SHADOW, HeroPainter::bounds(HeroLayer::SHADOW), SHADOW_COLOR);
  // The aura swells and narrows by 3.5 at each side while its height stays the same.
  const float aura_x = (HeroPainter::AURA_HALF_AXES.x + 3.5f * std::sin(4.0f * t)) / HeroPainter::AURA_HALF_AXES.x;
  _draw_layer(canvas, HeroLayer::AURA,
              scaled_about(HeroPainter::bounds(HeroLayer::AURA), HeroPainter::SHADOW_CENTER, {aura_x, 1.0f}),
              glow_color.with_alpha(0.22f + 0.16f * glow));

  // Body group: shifted by the body offset and mirrored for an enemy.
  const float f = static_cast<float>(_facing);
  // The x offset is multiplied by the facing as well, so an offset of 20 moves a hero right and an
  // enemy left, towards the opponent in both cases.
  canvas.push_transform({{f, 0.0f}, {0.0f, 1.0f}, {_body_offset.x * f, _body_offset.y}});
  if (_look.wings) _draw_layer(canvas, HeroLayer::WINGS, HeroPainter::bounds(HeroLayer::WINGS), Color::WHITE);
  if (_look.body == HeroBody::FEMALE) {
    // The hair moves against the capes, whose shift is negated: at the wave's peak of 6.5 its ends
    // move 2.6, the outer hem -6.5 and the inner one -3.9.
    canvas.push_transform(sway(HeroPainter::HAIR_TOP, HeroPainter::HAIR_END, HAIR_SWAY * _cape_wave));
    _draw_layer(canvas, HeroLayer::LONG_HAIR, HeroPainter::bounds(HeroLayer::LONG_HAIR), Color::WHITE);
    canvas.pop_transform();
  }
  // The hems swing with the wave; the outer cape's further than the inner one's.
  canvas.push_transform(sway(HeroPainter::CAPE_TOP, HeroPainter::CAPE_HEM, -OUTER_CAPE_SWAY * _cape_wave));
  _draw_layer(canvas, HeroLayer::CAPE_OUTER, HeroPainter::bounds(HeroLayer::CAPE_OUTER), Color::WHITE);
  canvas.pop_transform();
  canvas.push_transform(sway(HeroPainter::CAPE_TOP, HeroPainter::CAPE_HEM, -INNER_CAPE_SWAY * _cape_wave));
  _draw_layer(canvas, HeroLayer::CAPE_INNER, HeroPainter::bounds(HeroLayer::CAPE_INNER), Color::WHITE);
  canvas.pop_transform();

  const int eyes = _is_blinking ? CLOSED_EYES : OPEN_EYES;
  const Rect2 body = HeroPainter::bounds(HeroLayer::BODY);
  _draw_layer(canvas, HeroLayer::BODY, body, Color::WHITE, eyes);
  // Fading in the fully flashed body by `flash` mixes armour and skin by the flash's share.
  if (_flash > 0.01f) _draw_layer(canvas, HeroLayer::BODY, body, Color::WHITE.with_alpha(_flash), eyes | FLASHED);

  // Weapon group: about the shoulder pivot, which the arm raise lifts.
  const Vec2 pivot = HeroPainter::SHOULDER_PIVOT - Vec2{0.0f, HeroPainter::ARM_RAISE_UNITS * _arm_raise};
  // The rotation applies first and the translation second, so the weapon turns about its own
  // origin, which then lands on the shoulder.
  canvas.push_transform(eng::Transform2D::translation(pivot) * eng::Transform2D::rotation(_sword_angle));
  // The glow of 0.05 set by defeat is not above this limit, so the halo goes out.
  if (_look.weapon == Weapon::SWORD && glow > 0.05f)
    _draw_layer(canvas, HeroLayer::HALO, HeroPainter::bounds(HeroLayer::HALO),
                glow_color.with_alpha(std::min(0.36f * glow, 0.65f)));
  _draw_layer(canvas, HeroLayer::WEAPON, HeroPainter::bounds(HeroLayer::WEAPON), Color::WHITE);
  if (HeroPainter::has_layer(_look, HeroLayer::ORB_GLOW)) {
    // The orb's glow swells slightly with the sword glow, from 0.955 at 0.05 to 1.11 at 1.6; its
    // core keeps its size.
    const float k = 0.95f + 0.1f * glow;
    const Rect2 orb = HeroPainter::bounds(HeroLayer::ORB_GLOW);
    _draw_layer(canvas, HeroLayer::ORB_GLOW,
                {HeroPainter::ORB_CENTER + orb.position * k, orb.size * k}, glow_color.with_alpha(0.45f));
    _draw_layer(canvas, HeroLayer::ORB_CORE, HeroPainter::bounds(HeroLayer::ORB_CORE), Color::WHITE);
  }
  // Closes the weapon group; the next pop closes the body group and returns to the node's own
  // space.
  canvas.pop_transform();
  canvas.pop_transform();

  // Sparks in the node's own space: the orb's white disc, shrunk to each spark.
  const Color spark = glow_color.lightened(0.35f);
  const Rect2 disc = HeroPainter::bounds(HeroLayer::ORB_GLOW);
  for (const Spark& s : _sparks) {
    const float r = std::clamp(s.life / s.max_life, 0.0f, 1.0f);
    // Scales the disc so that its radius becomes the spark's size times its remaining life: size 6
    // at half life gives a radius of 3. Reusing this white layer saves a picture for the sparks.
    const float k = s.size * r / HeroPainter::ORB_RADIUS;
    _draw_layer(canvas, HeroLayer::ORB_GLOW, {s.pos + disc.position * k, disc.size * k}, spark.with_alpha(r));
  }

  if (_state == State::VICTORY) {
    // The ring pulses by 6 either way, roughly once a second, about its own centre.
    const float k = (HeroPainter::RING_RADIUS + 6.0f * std::sin(6.0f * t)) / HeroPainter::RING_RADIUS;
    _draw_layer(canvas, HeroLayer::RING,
                scaled_about(HeroPainter::bounds(HeroLayer::RING), HeroPainter::RING_CENTER, {k, k}), RING_GOLD);
  }
}

}  // namespace vx
