// The chest's shapes.
#include "game/menus/chest_icon.h"
#include "game/menus/catalog_paint.h"

#include "engine/draw/transform_2d.h"
#include "game/progress/chest_types.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace vx {

namespace {
// Paints the treasure chest from layered rectangles, circles and a flattened shadow, choosing each
// frame between a cached picture and fresh painting. setup fixes the type, the scale, the cache
// key and the painter of the cached picture; draw then asks is_animated which way to go. Both ways
// end in _paint with a different origin, and process advances the clock that the halo and the
// shake read.
constexpr float SHADOW_DEPTH = 8.0f;
}  // namespace

ChestIcon::ChestIcon(std::string name) : eng::Control(std::move(name)) {
  set_mouse_filter(eng::MouseFilter::IGNORE);
  setup(type_id, size_scale);
}

void ChestIcon::setup(std::string_view type, float scale) {
  // The new string is complete before the assignment, so type may view type_id itself, as it does
  // when the constructor calls this.
  type_id = std::string(ChestTypes::info(type).type);
  size_scale = scale;
  // The key holds the scale in hundredths, so 0.88 ends it in ":88". Key and painter are made only
  // here, so a new type or scale must come through setup to reach the cached picture.
  _cache_key = "chest:" + type_id + ":" + std::to_string(static_cast<int>(std::lround(scale * 100.0f)));
  const eng::Rect2 box = _still_box();
  // Shifting by the box's corner puts the anchor inside the texture, at (51.5, 40) for scale 1.
  _paint_still = [this, box](eng::Canvas& c) { _paint(c, {-box.position.x, -box.position.y}); };
}

bool ChestIcon::is_animated() const {
  return shake_mag > 0.0f || glow > 0.0f || lid_offset != 0.0f || lid_rotation != 0.0f;
}

float ChestIcon::halo_radius(float scale, double t, float strength) {
  const float w = WIDTH * scale;
  return (0.75f * w + 10.0f * static_cast<float>(std::sin(6.0 * t))) * (0.8f + 0.2f * strength);
}

eng::Vec2 ChestIcon::shake_offset(double t, float magnitude) {
  if (magnitude <= 0.0f) return {};
  return {static_cast<float>(std::sin(48.0 * t)) * magnitude, static_cast<float>(std::cos(55.0 * t)) * magnitude * 0.6f};
}

void ChestIcon::process(double dt) { _t += dt; }

eng::Rect2 ChestIcon::_still_box() const {
  const float w = WIDTH * size_scale, h = BODY_HEIGHT * size_scale, lh = LID_HEIGHT * size_scale;
  const float left = -0.55f * w - 2.0f;
  const float top = -lh - 2.0f;
  // On small chests the shadow reaches lower than the body: at scale 0.55 the body ends at 33 and
  // the shadow at 34.5, so the box ends at 36.5.
  const float bottom = std::max(h, h / 2.0f + 10.0f + SHADOW_DEPTH) + 2.0f;
  return {{left, top}, {-2.0f * left, bottom - top}};
}

void ChestIcon::draw(eng::Canvas& canvas) {
  if (!is_animated()) {
    const eng::Rect2 box = _still_box();
    canvas.draw_cached(_cache_key, box.size, _paint_still, box);
    return;
  }
  _paint(canvas, shake_offset(_t, shake_mag));
}

void ChestIcon::_paint(eng::Canvas& c, eng::Vec2 o) {
  ++_paints;
  const float w = WIDTH * size_scale, h = BODY_HEIGHT * size_scale, lh = LID_HEIGHT * size_scale;
  const CatalogColor type = ChestTypes::color_for(type_id);
  const eng::Color band = paint_color(type);
  const eng::Color plate = paint_color({type.r * 0.6, type.g * 0.6, type.b * 0.6});

  if (glow > 0.0f) {
    const float r = halo_radius(size_scale, _t, glow);
    const CatalogColor g = ChestTypes::glow_for(type_id);
    c.draw_circle(o, r, paint_color(g, 0.22f * glow));
    c.draw_circle(o, 0.7f * r, paint_color(g, 0.14f * glow));
  }

  std::array<eng::Vec2, 24> shadow;
  const eng::Vec2 sc{o.x, o.y + h / 2.0f + 10.0f};
  for (std::size_t i = 0; i < shadow.size(); ++i) {
    const float a = static_cast<float>(2.0 * std::numbers::pi * static_cast<double>(i) / 24.0);
    shadow[i] = {sc.x + 0.55f * w * std::cos(a), sc.y + SHADOW_DEPTH * std::sin(a)};
  }
  c.draw_polygon(shadow, {0.0f, 0.0f, 0.0f, 0.35f});

  c.draw_rect({{o.x - w / 2, o.y}, {w, h}}, WOOD);
  c.draw_rect({{o.x - w / 2 + 4, o.y + 4}, {w - 8, h - 8}}, DARK_WOOD);
  c.draw_rect({{o.x - w / 2 + 6, o.y + h / 4}, {w - 12, h / 2}}, band);
  c.draw_rect({{o.x - w / 2, o.y}, {w, 4}}, GOLD_TRIM);
  c.draw_rect({{o.x - w / 2, o.y + h - 4}, {w, 4}}, GOLD_TRIM);

  c.draw_rect({{o.x - 6, o.y - 4}, {12, 18}}, plate);
  c.draw_circle({o.x, o.y + 2}, 3.0f, GOLD_TRIM);

  // The lid turns about its own centre, half its height above the seam. It is painted last, so
  // when closed it covers the top 4 pixels of the lock plate.
  c.push_transform(eng::Transform2D::from_parts({o.x, o.y - lh / 2 + lid_offset}, lid_rotation, {1.0f, 1.0f}));
  c.draw_rect({{-w / 2, -lh / 2}, {w, lh}}, WOOD);
  c.draw_rect({{-w / 2 + 4, -lh / 2 + 4}, {w - 8, lh - 8}}, DARK_WOOD);
  c.draw_rect({{-w / 2 + 6, -lh / 2 + 4}, {w - 12, lh / 2}}, band);
  c.draw_rect({{-w / 2, -lh / 2}, {w, 4}}, GOLD_TRIM);
  c.draw_rect({{-w / 2, lh / 2 - 4}, {w, 4}}, GOLD_TRIM);
  c.draw_rect({{-w / 2 + 10, -0.4f * lh}, {0.3f * w, 4}}, {1.0f, 1.0f, 1.0f, 0.35f});
  c.pop_transform();
}

}  // namespace vx
