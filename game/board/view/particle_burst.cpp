// Firing, moving and drawing a particle burst, in the colours of the equipped board effect.
#include "game/board/view/particle_burst.h"

#include "engine/draw/canvas.h"
#include "game/board/board_services.h"

#include <algorithm>
#include <cmath>

namespace vx {

namespace {

constexpr float TAU = 6.28318530718f;
constexpr float TINT_MIX = 0.55f;
constexpr float RINGED_SIZE = 1.35f;

struct Effect {
  const char* id;
  eng::Color tint_toward;
  eng::Color ring;
};
// An id that is neither listed here nor "fx_classic" still gets the ring and the larger particles,
// but keeps the plain tint and whatever ring colour the node already had, white on a new one.
constexpr Effect BOUGHT_EFFECTS[] = {
    {"fx_fire", {1.0f, 0.48f, 0.12f, 1.0f}, {1.0f, 0.65f, 0.18f, 0.85f}},
    {"fx_frost", {0.42f, 0.9f, 1.0f, 1.0f}, {0.55f, 0.92f, 1.0f, 0.85f}},
    {"fx_void", {0.8f, 0.35f, 1.0f, 1.0f}, {0.85f, 0.45f, 1.0f, 0.9f}},
};

}  // namespace

ParticleBurst::ParticleBurst(eng::Pcg32& looks, const BoardServices* services)
    : eng::Node2D("ParticleBurst"), _looks(looks), _services(services) {
  set_z_index(1);
}

float ParticleBurst::_uniform(float from, float to) {
  return from + (to - from) * static_cast<float>(_looks.real());
}

// Firing again restarts the node: old particles are dropped and the age returns to zero. A zero or
// negative count still leaves the flash.
void ParticleBurst::burst(eng::Vec2 center, eng::Color color, int count, float speed) {
  set_position(center);
  _particles.clear();
  _elapsed = 0.0;
  _fx_id = _services ? _services->equipped_effect_id() : std::string("fx_classic");
  _has_ring = _fx_id != "fx_classic";
  eng::Color tint = color;
  for (const Effect& e : BOUGHT_EFFECTS) {
    if (_fx_id != e.id) continue;
    tint = eng::Color::mix(color, e.tint_toward, TINT_MIX);
    _ring_col = e.ring;
  }
  const int n = std::max(count, 0);
  _particles.reserve(static_cast<std::size_t>(n) + 1);
  for (int i = 0; i < n; ++i) {
    Particle p;
    const float a = _uniform(0.0f, TAU);
    p.velocity = eng::Vec2{std::cos(a), std::sin(a)} * (speed * _uniform(0.5f, 1.2f));
    p.rotation = _uniform(0.0f, TAU);
    p.spin = _uniform(-10.0f, 10.0f);
    p.size = _uniform(5.5f, 11.5f) * (_has_ring ? RINGED_SIZE : 1.0f);
    // Lives run from about 0.385 to 0.605 s while max_life stays 0.55 s. A short-lived particle
    // therefore starts at about 70% strength, and a long-lived one holds full strength until 0.55
    // s remain.
    p.life = LIFETIME * static_cast<double>(_uniform(0.7f, 1.1f));
    p.max_life = LIFETIME;
    // Odd particles keep the lightened piece colour, so only half of the spray takes on a bought
    // effect's tint.
    p.color = i % 2 == 0 ? tint : color.lightened(0.25f);
    _particles.push_back(p);
  }
  Particle flash;
  flash.size = FLASH_SIZE;
  flash.life = FLASH_LIFE;
  flash.max_life = FLASH_LIFE;
  flash.color = {1.0f, 1.0f, 1.0f, 0.9f};
  // Added last, so it is painted over the other particles.
  _particles.push_back(flash);
}

void ParticleBurst::process(double dt) {
  _elapsed += dt;
  const float pull = _fx_id == "fx_fire" ? FIRE_FALL_PULL : FALL_PULL;
  const float d = static_cast<float>(dt);
  bool any_alive = false;
  for (Particle& p : _particles) {
    if (p.life <= 0.0) continue;
    p.life -= dt;
    p.position += p.velocity * d;
    p.velocity.y += pull * d;
    p.velocity *= DRAG_PER_FRAME;  // per frame, as the effect was tuned
    p.rotation += p.spin * d;
    if (p.life > 0.0) any_alive = true;
  }
  // The minimum age is longer than RING_TIME, so the ring can finish even when the flash, gone
  // after 0.14 s, was the only particle.
  if (!any_alive && _elapsed >= MIN_AGE && is_inside_tree()) queue_free();
}

void ParticleBurst::draw(eng::Canvas& canvas) {
  if (_has_ring && _elapsed < RING_TIME) {
    // As rho goes from 0 to 1 the ring grows from 14 to 80 px in radius, thins from 6.5 to 3.25 px
    // and fades to nothing.
    const float rho = static_cast<float>(_elapsed / RING_TIME);
    const eng::Color ring = _ring_col.with_alpha(_ring_col.a * (1.0f - rho));
    canvas.draw_circle({0, 0}, (12.0f + 60.0f * rho) * 0.8f, ring.with_alpha(ring.a * 0.22f));
    canvas.draw_circle_lines({0, 0}, 14.0f + 66.0f * rho, ring, 6.5f * (1.0f - 0.5f * rho));
    if (_fx_id == "fx_void") canvas.draw_circle_lines({0, 0}, 8.0f + 40.0f * rho, {1.0f, 0.86f, 0.3f, 1.0f - rho}, 3.6f);
  }
  const bool discs = _fx_id == "fx_fire";
  for (const Particle& p : _particles) {
    if (p.life <= 0.0) continue;
    const float f = static_cast<float>(std::clamp(p.life / p.max_life, 0.0, 1.0));
    const eng::Color c = p.color.with_alpha(p.color.a * f);
    // Particles shrink to 40% of their size as they fade, not to zero: a size of 10 at half life
    // is drawn at 7.
    const float s = p.size * (0.4f + 0.6f * f);
    if (discs) {
      canvas.draw_circle(p.position, 0.72f * s, c);
      continue;
    }
    const float cs = std::cos(p.rotation);
    const float sn = std::sin(p.rotation);
    // Corners go round in order: the long half-axis is s along the rotation, the short one 0.6 s
    // across it.
    const eng::Vec2 diamond[4] = {p.position + eng::Vec2{s * cs, s * sn}, p.position + eng::Vec2{-0.6f * s * sn, 0.6f * s * cs},
                                  p.position + eng::Vec2{-s * cs, -s * sn}, p.position + eng::Vec2{0.6f * s * sn, -0.6f * s * cs}};
    canvas.draw_polygon(diamond, c);
  }
}

}  // namespace vx
