// The fall trail's points, fading and drawing.
#include "game/board/view/fall_trail.h"

#include "engine/draw/canvas.h"

#include <algorithm>
#include <span>

namespace vx {

FallTrail::FallTrail() : eng::Node2D("FallTrail") {}

void FallTrail::setup(const eng::CanvasItem& target, eng::Color color, float width) {
  _target = eng::ObjectRef<eng::CanvasItem>(target);
  _base_color = color;
  _base_width = width;
  set_z_index(-1);
}

void FallTrail::_drop_oldest() {
  for (int i = 1; i < _count; ++i) {
    _points[static_cast<std::size_t>(i - 1)] = _points[static_cast<std::size_t>(i)];
    _ages[static_cast<std::size_t>(i - 1)] = _ages[static_cast<std::size_t>(i)];
  }
  --_count;
}

void FallTrail::process(double dt) {
  for (int i = 0; i < _count; ++i) _ages[static_cast<std::size_t>(i)] += dt;
  while (_count > 0 && _ages[0] >= POINT_LIFETIME) _drop_oldest();

  eng::CanvasItem* target = _target.get();
  if (target && _alive && !target->is_queued_for_deletion()) {
    const eng::Vec2 at = target->get_position();
    if (_count == 0 || at.distance_to(_points[static_cast<std::size_t>(_count - 1)]) > MIN_STEP_PX) {
      _points[static_cast<std::size_t>(_count)] = at;
      _ages[static_cast<std::size_t>(_count)] = 0.0;
      ++_count;
      if (_count > MAX_POINTS) _drop_oldest();
    }
  } else {
    // A freed target ends the following at once, like a stop.
    _alive = false;
    _fade_out += dt;
    if (_count == 0 || _fade_out > POINT_LIFETIME) {
      if (is_inside_tree()) queue_free();
    }
  }
}

// One strip through every point, oldest first: each point's width and alpha follow its own fade,
// so along a segment they pass from one point's to the next and the segment's mean is the mean of
// its two ends. The streak is widest and most opaque at the piece and thins to nothing behind it.
void FallTrail::draw(eng::Canvas& canvas) {
  if (_count < 2) return;
  for (int i = 0; i < _count; ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    const float f = static_cast<float>(std::clamp(1.0 - _ages[k] / POINT_LIFETIME, 0.0, 1.0));
    _widths[k] = _base_width * f;
    _colors[k] = _base_color.with_alpha(PEAK_ALPHA * f);
  }
  const std::size_t n = static_cast<std::size_t>(_count);
  canvas.draw_tapered_line(std::span<const eng::Vec2>(_points.data(), n), std::span<const float>(_widths.data(), n),
                           std::span<const eng::Color>(_colors.data(), n));
}

}  // namespace vx
