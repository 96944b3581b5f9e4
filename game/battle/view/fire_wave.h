// FireWave: the wave that sweeps the board when a hero ability or an enemy ultimate fires, in one of
// seven styles ("fire", "heal", "frost", "lightning", "stars", "slash", "void"; any other text is
// drawn as fire, its particles in the tint). The battle adds it as its own child, plays it and
// forgets it: the wave runs its clock, moves its 24 particles and frees itself at the end.
//
// Rings, bands and bolts change shape every frame and are tessellated; the particles are one cached
// disc (or plus sign), scaled and tinted.
#pragma once

#include "engine/core/random.h"
#include "engine/draw/canvas_item.h"
#include "engine/draw/color.h"

#include <array>
#include <string_view>

namespace vx {

enum class WaveStyle { FIRE, HEAL, FROST, LIGHTNING, STARS, SLASH, VOID, OTHER };

class FireWave final : public eng::Node2D {
public:
  struct Particle {
    eng::Vec2 pos;  // relative to the wave's centre
    eng::Vec2 vel;  // per second
    float size = 0.0f;
    float life = 0.0f;
    float max_life = 0.0f;
    eng::Color color;
  };

  static constexpr int PARTICLE_COUNT = 24;
  static constexpr double DEFAULT_DURATION = 0.55;
  static constexpr eng::Color DEFAULT_TINT{1.0f, 0.5f, 0.15f, 1.0f};
  static constexpr float PARTICLE_DRAG_PER_FRAME = 0.95f;
  static constexpr int BOLT_COUNT = 3;
  static constexpr int BOLT_POINTS = 5;

  // `looks` must outlive the wave.
  explicit FireWave(eng::Pcg32& looks);

  static WaveStyle style_of(std::string_view style);

  // Places the wave at `center`, makes its particles and starts its clock.
  void play(eng::Vec2 center, float width, float height, double duration = DEFAULT_DURATION,
            std::string_view style = "fire", eng::Color tint = DEFAULT_TINT);

  WaveStyle style() const { return _style; }
  double clock() const { return _t; }
  double duration() const { return _duration; }
  float width() const { return _width; }
  float height() const { return _height; }
  eng::Color tint() const { return _tint; }
  const std::array<Particle, PARTICLE_COUNT>& particles() const { return _particles; }
  // The bolts' points as they are drawn this frame (lightning only).
  const std::array<std::array<eng::Vec2, BOLT_POINTS>, BOLT_COUNT>& bolts() const { return _bolts; }

protected:
  void process(double dt) override;
  void draw(eng::Canvas& canvas) override;

private:
  float _uniform(float from, float to);
  void _shape_bolts();
  void _draw_shape(eng::Canvas& canvas, float p, float f);
  void _draw_particles(eng::Canvas& canvas);

  eng::Pcg32& _looks;
  double _t = 0.0;
  double _duration = DEFAULT_DURATION;
  float _width = 600.0f;
  float _height = 120.0f;
  WaveStyle _style = WaveStyle::FIRE;
  eng::Color _tint = DEFAULT_TINT;
  bool _playing = false;
  std::array<Particle, PARTICLE_COUNT> _particles{};
  std::array<std::array<eng::Vec2, BOLT_POINTS>, BOLT_COUNT> _bolts{};
};

}  // namespace vx
