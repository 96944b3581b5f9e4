// Keys and painting of cached style boxes.
#include "engine/ui/style_box_art.h"

#include "engine/draw/canvas.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace eng {

namespace {

// FNV-1a over the bytes of one float at a time.
void mix(std::uint64_t& h, float v) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  for (int i = 0; i < 4; ++i) {
    // Bytes are taken by shifting, lowest first, so the hash does not depend on the machine's byte
    // order. The bits count, not the value: 0.0 and -0.0 give different keys.
    h ^= (bits >> (8 * i)) & 0xffu;
    h *= 1099511628211ull;
  }
}

void mix(std::uint64_t& h, Color c) {
  mix(h, c.r);
  mix(h, c.g);
  mix(h, c.b);
  mix(h, c.a);
}

}  // namespace

std::uint64_t StyleBoxArt::fingerprint(const StyleBox& s, Vec2 size) {
  std::uint64_t h = 1469598103934665603ull;
  mix(h, s.bg_color);
  mix(h, s.border_width);
  mix(h, s.border_color);
  mix(h, s.corner_radius);
  mix(h, s.shadow_color);
  mix(h, s.shadow_size);
  mix(h, s.shadow_offset.x);
  mix(h, s.shadow_offset.y);
  mix(h, size.x);
  mix(h, size.y);
  return h;
}

float StyleBoxArt::spill(const StyleBox& s) {
  // Without a visible shadow the margin is still one pixel. Otherwise a shadow of size 6 offset by
  // (0, 4) gives ceil(6 + 4) + 1 = 11.
  if (s.shadow_size <= 0.0f || s.shadow_color.a <= 0.0f) return 1.0f;
  return std::ceil(s.shadow_size + std::max(std::fabs(s.shadow_offset.x), std::fabs(s.shadow_offset.y))) + 1.0f;
}

void StyleBoxArt::draw(Canvas& canvas, Rect2 box, const StyleBox& style) {
  if (box.size.x <= 0.0f || box.size.y <= 0.0f) return;
  // Only style and size enter the key, so a box that merely moves keeps its texture.
  const std::uint64_t print = fingerprint(style, box.size);
  if (print != _fingerprint || _key.empty()) {
    char key[48];
    std::snprintf(key, sizeof key, "stylebox:%016llx", static_cast<unsigned long long>(print));
    _key = key;
    _fingerprint = print;
    const float margin = spill(style);
    // The style is captured by copy, because the function outlives this call and the caller's
    // reference.
    _paint = [style, inner = box.size, margin](Canvas& c) { c.draw_style_box({{margin, margin}, inner}, style); };
  }
  const float m = spill(style);
  // With a margin of 11, a 100 × 40 box becomes 122 × 62 art.
  const Vec2 art{box.size.x + 2 * m, box.size.y + 2 * m};
  canvas.draw_cached(_key, art, _paint, {{box.position.x - m, box.position.y - m}, art});
}

}  // namespace eng
