// The shared disc, painted large enough for every particle size the battle draws.
#include "game/battle/view/battle_art.h"

#include "engine/draw/canvas.h"

namespace vx::battle_art {

namespace {

constexpr float DISC_PX = 24.0f;  // radius of the painted disc
constexpr float DISC_SIDE = 2.0f * DISC_PX + 4.0f;

void paint_disc(eng::Canvas& c) { c.draw_circle({DISC_SIDE / 2.0f, DISC_SIDE / 2.0f}, DISC_PX, eng::Color::WHITE); }

}  // namespace

void draw_disc(eng::Canvas& canvas, eng::Vec2 center, float radius, eng::Color color) {
  if (radius <= 0.0f) return;
  const float side = DISC_SIDE * radius / DISC_PX;
  canvas.draw_cached("battle:disc", {DISC_SIDE, DISC_SIDE}, paint_disc,
                     {center - eng::Vec2{side, side} * 0.5f, {side, side}}, color);
}

}  // namespace vx::battle_art
