// Drawing a status bar from its two cached boxes.
#include "game/battle/screen/hud_bar.h"

#include "engine/draw/canvas.h"

#include <algorithm>

namespace vx {

// Draws both boxes at full size and shows progress by clipping the fill; a new bar starts full.
HudBar::HudBar(eng::Color fill, double max_value, std::string name) : eng::Control(std::move(name)) {
  _track.bg_color = TRACK;
  _track.corner_radius = RADIUS;
  _fill.bg_color = fill;
  _fill.corner_radius = RADIUS;
  // Must precede the next line: set_max turns a maximum of zero or less into 1, which keeps
  // ratio() from dividing by zero.
  set_max(max_value);
  _value = _max;
  set_mouse_filter(eng::MouseFilter::IGNORE);
}

double HudBar::ratio() const { return std::clamp(_value / _max, 0.0, 1.0); }

void HudBar::draw(eng::Canvas& canvas) {
  const eng::Rect2 box{{0, 0}, get_size()};
  _track_art.draw(canvas, box, _track);
  const float shown = static_cast<float>(ratio()) * box.size.x;
  if (shown <= 0.0f) return;
  // At 25 of 100, a bar 200 wide shows 50.
  canvas.push_clip_rect({{0, 0}, {shown, box.size.y}});
  _fill_art.draw(canvas, box, _fill);
  canvas.pop_clip_rect();
}

}  // namespace vx
