// HeroPainter: the vector art of a hero figure, one layer at a time, in the figure's own units.
//
// The figure stands on the ground line near y 52 with its head centre H at (0, -42); y grows
// downward and x toward the opponent (an enemy's body is mirrored by the caller). Each layer keeps
// its shape from frame to frame, so the figure paints it once into a texture and moves, turns,
// shears and fades the texture afterwards:
//
//        .--.      head, face, hair or headgear  |
//       (o  o)-/   trunk, pads, legs, boots        | BODY (eyes open or closed, hit flash or not)
//       /|==|\/    cape (sheared by the wind)      |
//        |  |  `-- weapon, turned about the shoulder pivot
//     ~~~~~~~~~~   shadow and aura on the ground (never mirrored)
//
// Layers that change only in colour or size (aura, halo, orb, sparks, ring) are painted in white
// and tinted when drawn.
#pragma once

#include "engine/core/math.h"
#include "game/battle/view/hero_look.h"

namespace eng {
class Canvas;
}

namespace vx {

enum class HeroLayer {
  SHADOW,     // black ellipse under the feet
  AURA,       // white ellipse, tinted with the glow and stretched with the breath
  WINGS,      // dragon wings behind the back
  LONG_HAIR,  // hanging hair behind a female head
  CAPE_OUTER,
  CAPE_INNER,
  BODY,       // legs to headgear
  HALO,       // white glow around the sword
  WEAPON,     // sword, or staff with its fixed head
  ORB_GLOW,   // white disc behind a staff's orb core, sized by the glow
  ORB_CORE,   // the orb's lit disc and white core
  RING,       // white victory ring
};
inline constexpr int HERO_LAYER_COUNT = 12;

class HeroPainter {
public:
  static constexpr eng::Vec2 HEAD{0.0f, -42.0f};
  static constexpr eng::Vec2 SHOULDER_PIVOT{20.0f, -12.0f};
  static constexpr float ARM_RAISE_UNITS = 12.0f;
  static constexpr eng::Vec2 SHADOW_CENTER{0.0f, 52.0f};
  static constexpr eng::Vec2 AURA_HALF_AXES{40.0f, 9.0f};
  static constexpr eng::Vec2 ORB_CENTER{66.0f, 0.0f};
  static constexpr float ORB_RADIUS = 12.0f;
  static constexpr eng::Vec2 RING_CENTER{0.0f, 6.0f};
  static constexpr float RING_RADIUS = 52.0f;
  static constexpr float RING_WIDTH = 3.0f;
  // Where the cape and the long hair hang from: their shear is measured from these heights.
  static constexpr float CAPE_TOP = -16.0f;
  static constexpr float CAPE_HEM = 44.0f;
  static constexpr float HAIR_TOP = -60.0f;
  static constexpr float HAIR_END = 22.0f;

  // The box a layer's picture fills, in units of the space it is drawn in (ground, body or weapon).
  static eng::Rect2 bounds(HeroLayer layer);
  // Whether the layer is drawn at all for this look.
  static bool has_layer(const HeroLook& look, HeroLayer layer);

  // Paints one layer. `palette` is the look's own or its flashed copy (BODY only); `blinking`
  // closes the eyes (BODY only).
  static void paint(eng::Canvas& canvas, const HeroLook& look, const HeroPalette& palette, HeroLayer layer,
                    bool blinking);
};

}  // namespace vx
