// A white disc that the battle's effects share, painted once into the texture cache and drawn
// scaled and tinted, so a burst of particles costs one quad each.
#pragma once

#include "engine/core/math.h"
#include "engine/draw/color.h"

namespace eng {
class Canvas;
}

namespace vx::battle_art {

// A filled disc of `radius` about `center`.
void draw_disc(eng::Canvas& canvas, eng::Vec2 center, float radius, eng::Color color);

}  // namespace vx::battle_art
