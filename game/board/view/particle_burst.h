// ParticleBurst: a spray of small diamonds (discs for the fire effect) with a white flash and, for the
// bought board effects, an expanding ring. The board makes one at most events that hit, peel, destroy
// or move pieces through portals; the battle screen makes bigger ones. It reads the equipped board
// effect when it fires, takes its random values from the looks generator (never a board's game
// generator), draws itself every frame and frees itself when it is spent.
#pragma once

#include "engine/core/random.h"
#include "engine/draw/canvas_item.h"
#include "engine/draw/color.h"

#include <string>
#include <vector>

namespace vx {

class BoardServices;

class ParticleBurst final : public eng::Node2D {
public:
  struct Particle {
    eng::Vec2 position;  // relative to the burst's node
    eng::Vec2 velocity;  // px/s
    float rotation = 0.0f;
    float spin = 0.0f;  // rad/s
    float size = 0.0f;  // px
    double life = 0.0;
    double max_life = 0.0;
    eng::Color color;
  };

  static constexpr double LIFETIME = 0.55;
  static constexpr double MIN_AGE = 0.42;  // never freed sooner, fired or not
  static constexpr double RING_TIME = 0.4;
  static constexpr double FLASH_LIFE = 0.14;
  static constexpr float FLASH_SIZE = 28.0f;
  static constexpr float DRAG_PER_FRAME = 0.94f;
  static constexpr float FALL_PULL = 500.0f;       // px/s²
  static constexpr float FIRE_FALL_PULL = 260.0f;  // fire's sparks float

  // `looks` must outlive the burst; `services` (null: the classic effect) is read when it fires.
  ParticleBurst(eng::Pcg32& looks, const BoardServices* services);

  // Moves to `center` and fires `count` particles at about `speed` px/s in `color`, plus the flash.
  void burst(eng::Vec2 center, eng::Color color, int count = 12, float speed = 220.0f);

  const std::vector<Particle>& particles() const { return _particles; }
  const std::string& effect_id() const { return _fx_id; }
  bool has_ring() const { return _has_ring; }
  eng::Color ring_color() const { return _ring_col; }
  double elapsed() const { return _elapsed; }

protected:
  void process(double dt) override;
  void draw(eng::Canvas& canvas) override;

private:
  float _uniform(float from, float to);

  eng::Pcg32& _looks;
  const BoardServices* _services;
  std::vector<Particle> _particles;
  double _elapsed = 0.0;
  std::string _fx_id = "fx_classic";
  eng::Color _ring_col = eng::Color::WHITE;
  bool _has_ring = false;
};

}  // namespace vx
