// ChestIcon: a treasure chest drawn from plain shapes in the colours of one chest type. Its position
// is the chest's anchor: the horizontal centre, on the seam between lid and body (the body hangs
// below, the lid sits above). It knows nothing of opening: its owner animates it through the four
// public fields. A still chest (all four at zero) is painted once into a cached texture and drawn from
// it; only while a field is away from zero is it drawn afresh every frame.
#pragma once

#include "engine/core/math.h"
#include "engine/draw/canvas.h"
#include "engine/draw/color.h"
#include "engine/ui/control.h"

#include <functional>
#include <string>
#include <string_view>

namespace vx {

class ChestIcon final : public eng::Control {
public:
  static constexpr float WIDTH = 90.0f;
  static constexpr float BODY_HEIGHT = 60.0f;
  static constexpr float LID_HEIGHT = 38.0f;
  static constexpr eng::Color WOOD{0.45f, 0.28f, 0.16f, 1.0f};
  static constexpr eng::Color DARK_WOOD{0.28f, 0.17f, 0.10f, 1.0f};
  static constexpr eng::Color GOLD_TRIM{1.0f, 0.82f, 0.30f, 1.0f};

  // Chest cards, the empty-state placeholder, the opening sequence, shop product icons.
  static constexpr float CARD_SCALE = 0.88f;
  static constexpr float EMPTY_SCALE = 1.5f;
  static constexpr float OPENING_SCALE = 1.8f;
  static constexpr float SHOP_SCALE = 0.55f;

  std::string type_id{"common"};
  float size_scale = 1.0f;
  float lid_offset = 0.0f;    // pixels; negative lifts the lid
  float lid_rotation = 0.0f;  // radians; negative turns it anticlockwise on screen
  float glow = 0.0f;          // 0 to 1; 0 draws no halo
  float shake_mag = 0.0f;     // pixels; 0 is still

  explicit ChestIcon(std::string name = "ChestIcon");

  void setup(std::string_view type, float scale = 1.0f);

  // Whether any animated field is away from zero, so the chest is drawn afresh each frame.
  [[nodiscard]] bool is_animated() const;
  // How many times the shapes were painted (into the cache or on screen).
  [[nodiscard]] int paint_count() const { return _paints; }
  [[nodiscard]] double time() const { return _t; }

  // The body's size at that scale (the lid is as wide, LID_HEIGHT × scale high).
  [[nodiscard]] static eng::Vec2 body_size(float scale) { return {WIDTH * scale, BODY_HEIGHT * scale}; }
  // The halo's outer radius at time t for that scale and strength.
  [[nodiscard]] static float halo_radius(float scale, double t, float glow);
  // The shake's offset at time t.
  [[nodiscard]] static eng::Vec2 shake_offset(double t, float magnitude);

protected:
  void process(double dt) override;
  void draw(eng::Canvas& canvas) override;

private:
  // Every shape, relative to origin (the anchor, moved by the shake).
  void _paint(eng::Canvas& canvas, eng::Vec2 origin);
  [[nodiscard]] eng::Rect2 _still_box() const;

  double _t = 0.0;
  int _paints = 0;
  std::string _cache_key;
  std::function<void(eng::Canvas&)> _paint_still;
};

}  // namespace vx
