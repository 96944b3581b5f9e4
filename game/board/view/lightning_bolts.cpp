// Making, drawing and fading the bolts.
#include "game/board/view/lightning_bolts.h"

#include "engine/core/tween.h"
#include "engine/draw/canvas.h"

#include <algorithm>

namespace vx {

namespace {
constexpr float GLOW_WIDTH = 7.5f;
constexpr float CORE_WIDTH = 3.0f;
constexpr eng::Color GLOW{0.35f, 0.9f, 1.0f, 0.85f};
constexpr eng::Color CORE{1.0f, 0.98f, 0.82f, 0.98f};

// A line with round ends: the stroke, then a disc of its width at each end.
void round_polyline(eng::Canvas& c, std::span<const eng::Vec2> points, eng::Color color, float width) {
  // The ends are read with front() and back(), so the span must hold at least one point; each Bolt
  // passes all five.
  c.draw_polyline(points, color, width);
  c.draw_circle(points.front(), width / 2.0f, color);
  c.draw_circle(points.back(), width / 2.0f, color);
}
}  // namespace

LightningBolts::LightningBolts() : eng::Node2D("LightningBolts") { set_z_index(1); }

// Replaces any earlier bolts. Each bolt takes six values from the generator, so the number of
// targets, up to the cap, decides how far the looks sequence advances.
void LightningBolts::strike(eng::Vec2 origin, std::span<const eng::Vec2> targets, eng::Pcg32& looks) {
  const std::size_t n = std::min(targets.size(), static_cast<std::size_t>(MAX_BOLTS));
  _bolts.clear();
  _bolts.reserve(n);
  auto jitter = [&looks] { return static_cast<float>(looks.real()) * 2.0f * JITTER_PX - JITTER_PX; };
  for (std::size_t i = 0; i < n; ++i) {
    Bolt b;
    b[0] = origin;
    for (int k = 1; k <= 3; ++k) {
      // The inner points start at the quarter marks: for a target 80 px to the right they sit at
      // 20, 40 and 60 px, before each axis is shifted by up to 14 px.
      const eng::Vec2 on_line = origin + (targets[i] - origin) * (static_cast<float>(k) / 4.0f);
      const float dx = jitter();
      const float dy = jitter();
      b[static_cast<std::size_t>(k)] = on_line + eng::Vec2{dx, dy};
    }
    b[4] = targets[i];
    _bolts.push_back(b);
  }
}

// With these times the node fades from 0.06 s and asks to be freed at 0.36 s.
void LightningBolts::ready() {
  eng::Tween& t = create_tween();
  t.interval(HOLD_TIME);
  t.tween_method([this](float a) { set_opacity(a); }, 1.0f, 0.0f, FADE_TIME);
  t.callback([this] { queue_free(); });
}

void LightningBolts::draw(eng::Canvas& canvas) {
  for (const Bolt& b : _bolts) {
    // Glow and core are painted bolt by bolt, so where bolts cross, a later glow lies over an
    // earlier core.
    round_polyline(canvas, b, GLOW, GLOW_WIDTH);
    round_polyline(canvas, b, CORE, CORE_WIDTH);
  }
}

}  // namespace vx
