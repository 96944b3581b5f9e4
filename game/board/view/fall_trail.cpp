// The fall trail's points, fading and drawing.
#include "game/board/view/fall_trail.h"

#include "engine/draw/canvas.h"

#include <algorithm>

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

void FallTrail::draw(eng::Canvas& canvas) {
  if (_count < 2) return;
  auto fade = [this](int i) {
    return static_cast<float>(std::clamp(1.0 - _ages[static_cast<std::size_t>(i)] / POINT_LIFETIME, 0.0, 1.0));
  };
  for (int i = 0; i + 1 < _count; ++i) {
    const float f = (fade(i) + fade(i + 1)) / 2.0f;
    if (f <= 0.0f) continue;
    canvas.draw_line(_points[static_cast<std::size_t>(i)], _points[static_cast<std::size_t>(i + 1)],
                     _base_color.with_alpha(PEAK_ALPHA * f), _base_width * f);
  }
}

}  // namespace vx
