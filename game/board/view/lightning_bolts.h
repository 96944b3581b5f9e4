// LightningBolts: the jagged bolts of a lightning firing, from its cell to each cell it takes. Each
// bolt is five points (the ends and three jittered points between them), drawn as a glow line with
// a bright core. The jitter comes from the looks generator. The node holds still for a moment, fades
// out and frees itself; nobody waits for it.
#pragma once

#include "engine/core/random.h"
#include "engine/draw/canvas_item.h"

#include <array>
#include <span>
#include <vector>

namespace vx {

class LightningBolts final : public eng::Node2D {
public:
  static constexpr int MAX_BOLTS = 14;  // further targets are still hit, without a bolt
  static constexpr float JITTER_PX = 14.0f;
  static constexpr double HOLD_TIME = 0.06;
  static constexpr double FADE_TIME = 0.3;

  using Bolt = std::array<eng::Vec2, 5>;

  LightningBolts();

  // Bolts from `origin` to the first MAX_BOLTS targets, in board coordinates.
  void strike(eng::Vec2 origin, std::span<const eng::Vec2> targets, eng::Pcg32& looks);
  const std::vector<Bolt>& bolts() const { return _bolts; }

protected:
  void ready() override;
  void draw(eng::Canvas& canvas) override;

private:
  std::vector<Bolt> _bolts;
};

}  // namespace vx
