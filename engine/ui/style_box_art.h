// StyleBoxArt: draws a style box from a cached texture, painted once for its style and size.
//
// Panels and buttons keep their look for as long as they live, so their rounded boxes, borders and
// soft shadows are tessellated once into the canvas's texture cache and drawn afterwards as one quad.
// The cache key is made again only when the style or the size changes, so drawing allocates nothing.
#pragma once

#include "engine/core/math.h"
#include "engine/draw/style_box.h"

#include <cstdint>
#include <functional>
#include <string>

namespace eng {

class Canvas;

// Whether a control paints its box into the texture cache once or tessellates it every frame.
enum class ArtCache { OFF, ON };

class StyleBoxArt {
public:
  // Draws `style` over `box` (local coordinates), its shadow spilling outside as the canvas draws it.
  void draw(Canvas& canvas, Rect2 box, const StyleBox& style);

  // A number that differs for styles that look different (and for different sizes).
  [[nodiscard]] static std::uint64_t fingerprint(const StyleBox& style, Vec2 size);
  // How far the box's shadow reaches past its rect on any side.
  [[nodiscard]] static float spill(const StyleBox& style);

private:
  std::uint64_t _fingerprint = 0;
  std::string _key;
  std::function<void(Canvas&)> _paint;  // made with the key, so a frame builds no function
};

}  // namespace eng
