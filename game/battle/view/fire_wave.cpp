// The wave's particles, clock and drawing in its seven styles.
#include "game/battle/view/fire_wave.h"

#include "engine/draw/canvas.h"
#include "game/battle/view/battle_art.h"

#include <algorithm>
#include <cmath>

namespace vx {

namespace {

using eng::Color;
using eng::Vec2;

constexpr float PI = 3.14159265358979f;
constexpr float TAU = 2.0f * PI;
constexpr Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};

struct StyleName {
  std::string_view name;
  WaveStyle style;
};
constexpr StyleName STYLES[] = {
    {"fire", WaveStyle::FIRE},   {"heal", WaveStyle::HEAL},   {"frost", WaveStyle::FROST},
    {"lightning", WaveStyle::LIGHTNING}, {"stars", WaveStyle::STARS}, {"slash", WaveStyle::SLASH},
    {"void", WaveStyle::VOID},
};

// Three particle colours per named style; the others take the tint lightened at random.
const Color* palette_of(WaveStyle style) {
  static constexpr Color FIRE[3] = {{1.0f, 0.85f, 0.25f}, {1.0f, 0.45f, 0.15f}, {1.0f, 0.75f, 0.3f}};
  static constexpr Color HEAL[3] = {{0.25f, 0.95f, 0.68f}, {0.55f, 1.0f, 0.85f}, WHITE};
  static constexpr Color FROST[3] = {{0.45f, 0.9f, 1.0f}, {0.8f, 0.96f, 1.0f}, WHITE};
  static constexpr Color LIGHTNING[3] = {{0.35f, 0.92f, 1.0f}, {1.0f, 0.94f, 0.35f}, WHITE};
  static constexpr Color STARS[3] = {{1.0f, 0.62f, 0.95f}, {1.0f, 0.9f, 0.35f}, {0.65f, 0.85f, 1.0f}};
  switch (style) {
    case WaveStyle::FIRE: return FIRE;
    case WaveStyle::HEAL: return HEAL;
    case WaveStyle::FROST: return FROST;
    case WaveStyle::LIGHTNING: return LIGHTNING;
    case WaveStyle::STARS: return STARS;
    default: return nullptr;
  }
}

// The zero jitter at both ends pins a bolt to its row at the wave's left and right edges; the
// inner points stray by up to 24 or 28 up or down.
constexpr float BOLT_JITTER[FireWave::BOLT_POINTS] = {0.0f, 24.0f, 28.0f, 24.0f, 0.0f};
// Row heights as fractions of the wave's height: at height 120 the bolts run at -54, 0 and 54 from
// the centre.
constexpr float BOLT_ROWS[FireWave::BOLT_COUNT] = {-0.45f, 0.0f, 0.45f};

}  // namespace

// Processing stays off until play(), so a wave that has not been played neither ages nor frees
// itself.
FireWave::FireWave(eng::Pcg32& looks) : eng::Node2D("FireWave"), _looks(looks) { set_process(false); }

// The match is exact and case-sensitive; empty or unknown text gives OTHER.
WaveStyle FireWave::style_of(std::string_view style) {
  for (const StyleName& s : STYLES)
    if (s.name == style) return s.style;
  return WaveStyle::OTHER;
}

// Each call takes one number from the shared generator, so adding or reordering calls changes the
// looks that follow from the same seed.
float FireWave::_uniform(float from, float to) { return from + (to - from) * static_cast<float>(_looks.real()); }

// Refills every particle slot and restarts the clock, so nothing of an earlier play remains. With
// a duration of zero or less the particles are born dead, draw() shows nothing and the next
// process() ends the wave.
void FireWave::play(Vec2 center, float width, float height, double duration, std::string_view style, Color tint) {
  set_position(center);
  _width = width;
  _height = height;
  _duration = duration;
  _style = style_of(style);
  _tint = tint;
  _t = 0.0;
  const Color* colors = palette_of(_style);
  for (int i = 0; i < PARTICLE_COUNT; ++i) {
    Particle& p = _particles[static_cast<std::size_t>(i)];
    // Particles spread over the full width but 1.3 times the height: a 600 by 120 wave places them
    // within 300 sideways and 78 up or down of its centre.
    p.pos = {_uniform(-width / 2.0f, width / 2.0f), _uniform(-0.65f * height, 0.65f * height)};
    p.color = colors ? colors[i % 3] : tint.lightened(_uniform(0.05f, 0.4f));
    // Negative y is up. Frost drifts mostly downwards, at up to 180 per second, while the other
    // styles rise at 70 to 240.
    p.vel = {_uniform(-90.0f, 90.0f), _style == WaveStyle::FROST ? _uniform(-60.0f, 180.0f) : _uniform(-240.0f, -70.0f)};
    p.size = _uniform(4.0f, 9.5f);
    p.max_life = static_cast<float>(duration);
    // Life may start above max_life: with 0.55 s it runs from 0.33 to 0.605 s. The longest-lived
    // particles keep full strength at first and are still visible when the wave ends.
    p.life = static_cast<float>(duration) * _uniform(0.6f, 1.1f);
  }
  // The bolts need points now, as a draw may come before the first process().
  if (_style == WaveStyle::LIGHTNING) _shape_bolts();
  _playing = true;
  set_process(true);
}

void FireWave::_shape_bolts() {
  for (int b = 0; b < BOLT_COUNT; ++b) {
    for (int i = 0; i < BOLT_POINTS; ++i) {
      // The points are evenly spaced: width 600 gives x = -300, -150, 0, 150 and 300.
      const float x = -_width / 2.0f + _width * static_cast<float>(i) / static_cast<float>(BOLT_POINTS - 1);
      const float j = BOLT_JITTER[i];
      _bolts[static_cast<std::size_t>(b)][static_cast<std::size_t>(i)] = {x, BOLT_ROWS[b] * _height + _uniform(-j, j)};
    }
  }
}

void FireWave::process(double dt) {
  if (!_playing) return;
  const float d = static_cast<float>(dt);
  _t += dt;
  for (Particle& p : _particles) {
    if (p.life <= 0.0f) continue;
    p.life -= d;
    p.pos += p.vel * d;
    p.vel *= PARTICLE_DRAG_PER_FRAME;  // per frame, as the effect was tuned
  }
  // The bolts flicker: new kinks every frame.
  if (_style == WaveStyle::LIGHTNING) _shape_bolts();
  // Clearing the flag first makes further process() calls do nothing while the node waits to be
  // freed. Outside the tree the wave merely stops, and whoever holds it must destroy it.
  if (_t >= _duration) {
    _playing = false;
    if (is_inside_tree()) queue_free();
  }
}

void FireWave::draw(eng::Canvas& canvas) {
  if (_duration <= 0.0) return;
  // The share of time gone, clamped because the last frame usually overshoots the duration; the
  // guard above keeps the division valid. Shapes grow with `p` and fade with `f`.
  const float p = static_cast<float>(std::clamp(_t / _duration, 0.0, 1.0));
  const float f = 1.0f - p;
  _draw_shape(canvas, p, f);
  _draw_particles(canvas);
}

void FireWave::_draw_shape(eng::Canvas& c, float p, float f) {
  const float w = _width, h = _height;
  switch (_style) {
    case WaveStyle::HEAL: {
      // At width 600 the outer ring grows from 72 to 372.
      const float r = w * (0.12f + 0.5f * p);
      c.draw_circle_lines({0, 0}, r, {0.25f, 0.95f, 0.72f, 0.85f * f}, 8.0f);
      c.draw_circle_lines({0, 0}, 0.68f * r, {0.75f, 1.0f, 0.9f, 0.9f * f}, 4.0f);
      break;
    }
    case WaveStyle::FROST: {
      const float r = w * (0.15f + 0.52f * p);
      c.draw_circle_lines({0, 0}, r, {0.55f, 0.92f, 1.0f, 0.85f * f}, 7.0f);
      for (int k = 0; k < 8; ++k) {
        // Eight spokes, 45 degrees apart, turn together by 0.6 radians, about 34 degrees, over the
        // wave's life.
        const float a = TAU * static_cast<float>(k) / 8.0f + 0.6f * p;
        c.draw_line({0, 0}, Vec2{std::cos(a), std::sin(a)} * r, {0.85f, 0.98f, 1.0f, 0.72f * f}, 4.0f);
      }
      break;
    }
    case WaveStyle::LIGHTNING:
      // The broad blue stroke goes first, so that the thin pale one lies on it as a bright core.
      for (const auto& bolt : _bolts) {
        c.draw_polyline(bolt, {0.35f, 0.92f, 1.0f, 0.9f * f}, 7.0f);
        c.draw_polyline(bolt, {1.0f, 0.98f, 0.8f, f}, 3.0f);
      }
      break;
    case WaveStyle::STARS: c.draw_circle_lines({0, 0}, w * (0.1f + 0.48f * p), {0.95f, 0.55f, 0.95f, 0.78f * f}, 6.0f); break;
    case WaveStyle::SLASH: {
      // The cross keeps its size and just fades; its first stroke takes the tint, its second stays
      // white.
      const float l = 0.46f * w;
      c.draw_line({-l, -0.65f * l}, {l, 0.65f * l}, _tint.with_alpha(0.92f * f), 10.0f);
      c.draw_line({-l, 0.65f * l}, {l, -0.65f * l}, WHITE.with_alpha(0.92f * f), 6.0f);
      break;
    }
    case WaveStyle::VOID: {
      const float r = w * (0.18f + 0.42f * p);
      c.draw_circle({0, 0}, r, {0.45f, 0.18f, 0.75f, 0.35f * f});
      c.draw_circle_lines({0, 0}, r, {0.82f, 0.52f, 1.0f, 0.88f * f}, 6.0f);
      break;
    }
    case WaveStyle::FIRE:
    case WaveStyle::OTHER: {
      // The band widens as it flattens: a 600 by 120 wave goes from 180 by 168 to 780 by 72.
      const float ow = w * (0.3f + p), oh = h * (0.6f + 0.8f * f);
      // Falls from 0.95 to 0.285 and not to zero, so the core outlasts the outer band.
      const float core_alpha = 0.95f * (1.0f - 0.7f * p);
      c.draw_rect({-ow / 2.0f, -oh / 2.0f, ow, oh}, {1.0f, 0.45f, 0.15f, 0.75f * f});
      c.draw_rect({-0.45f * ow, -oh / 4.0f, 0.9f * ow, oh / 2.0f}, {1.0f, 0.9f, 0.35f, core_alpha});
      c.draw_line({-0.4f * ow, 0}, {0.4f * ow, 0}, {1.0f, 1.0f, 0.8f, core_alpha}, 3.0f);
      break;
    }
  }
}

void FireWave::_draw_particles(eng::Canvas& c) {
  for (const Particle& q : _particles) {
    if (q.life <= 0.0f || q.max_life <= 0.0f) continue;
    const float r = std::clamp(q.life / q.max_life, 0.0f, 1.0f);
    const Color color = q.color.with_alpha(q.color.a * r);
    if (_style == WaveStyle::HEAL) {
      // A plus sign keeps its size and fades, whereas the discs below also shrink, towards half
      // size: size 8 at half life is drawn at 6.
      const float half = 1.15f * q.size;
      c.draw_line(q.pos - Vec2{half, 0}, q.pos + Vec2{half, 0}, color, 3.0f);
      c.draw_line(q.pos - Vec2{0, half}, q.pos + Vec2{0, half}, color, 3.0f);
    } else {
      battle_art::draw_disc(c, q.pos, q.size * (0.5f + 0.5f * r), color);
    }
  }
}

}  // namespace vx
