// The ringed disc's picture.
#include "game/menus/kit/ringed_disc.h"

#include <cstdio>

namespace vx {

namespace {
// One transparent pixel around the antialiased edge.
constexpr float EDGE = 2.0f;
}  // namespace

RingedDisc::RingedDisc(const Look& look, eng::Vec2 centre, std::string name)
    : eng::Control(std::move(name)), _look(look), _centre(centre) {
  set_mouse_filter(eng::MouseFilter::IGNORE);
  const SDL_Color o = look.outer.to_sdl(), i = look.inner.to_sdl();
  char key[96];
  // The key holds each value the painter uses. Radii enter with one decimal, so 20.01 and 20.04
  // share one picture.
  std::snprintf(key, sizeof key, "disc:%.1f:%02x%02x%02x%02x:%.1f:%02x%02x%02x%02x", look.outer_radius, o.r, o.g, o.b,
                o.a, look.inner_radius, i.r, i.g, i.b, i.a);
  _key = key;
  const float side = 2.0f * (look.outer_radius + EDGE);
  // Captures values instead of this, so the painter does not depend on the control's address.
  _paint = [look, side](eng::Canvas& c) {
    const eng::Vec2 mid{side / 2.0f, side / 2.0f};
    c.draw_circle(mid, look.outer_radius, look.outer);
    c.draw_circle(mid, look.inner_radius, look.inner);
  };
}

void RingedDisc::draw(eng::Canvas& canvas) {
  // Must equal the side used by the painter: an outer radius of 20 gives 2 * (20 + 2) = 44, drawn
  // from 22 left of and above the centre.
  const float side = 2.0f * (_look.outer_radius + EDGE);
  canvas.draw_cached(_key, {side, side}, _paint, {_centre - eng::Vec2{side, side} * 0.5f, {side, side}});
}

}  // namespace vx
