// FallTrail: the fading streak behind a falling gem. It sits at its parent's origin beside the piece
// it follows (so the piece's position is its own drawing coordinate), keeps the last few positions,
// and draws them as one strip that is widest and most opaque at the piece. The fall stops it; it frees
// itself once its points have faded. Nobody keeps it or waits for it.
#pragma once

#include "engine/core/object.h"
#include "engine/draw/canvas_item.h"

#include <array>

namespace vx {

class FallTrail final : public eng::Node2D {
public:
  static constexpr int MAX_POINTS = 10;
  static constexpr double POINT_LIFETIME = 0.28;
  static constexpr float MIN_STEP_PX = 2.0f;  // a target that moved less adds no point
  static constexpr float PEAK_ALPHA = 0.55f;

  FallTrail();

  // Follows `target` (a sibling) in this colour and width, drawn below the pieces.
  void setup(const eng::CanvasItem& target, eng::Color color, float width = 10.0f);
  // Ends the following; the points fade out.
  void stop() { _alive = false; }

  int point_count() const { return _count; }
  eng::Vec2 point(int i) const { return _points[static_cast<std::size_t>(i)]; }
  double age(int i) const { return _ages[static_cast<std::size_t>(i)]; }
  bool is_alive() const { return _alive; }
  eng::Color base_color() const { return _base_color; }
  float base_width() const { return _base_width; }

protected:
  void process(double dt) override;
  void draw(eng::Canvas& canvas) override;

private:
  void _drop_oldest();

  eng::ObjectRef<eng::CanvasItem> _target;
  // One spare slot: a point is added before the oldest beyond MAX_POINTS is dropped.
  std::array<eng::Vec2, MAX_POINTS + 1> _points{};
  std::array<double, MAX_POINTS + 1> _ages{};
  // Scratch for drawing: each point's width and colour.
  std::array<float, MAX_POINTS + 1> _widths{};
  std::array<eng::Color, MAX_POINTS + 1> _colors{};
  int _count = 0;
  eng::Color _base_color = eng::Color::WHITE;
  float _base_width = 10.0f;
  bool _alive = true;
  double _fade_out = 0.0;
};

}  // namespace vx
