// The progress bar's share and drawing.
#include "engine/ui/progress_bar.h"

#include "engine/draw/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace eng {

ProgressBar::ProgressBar(std::string name) : Control(std::move(name)) {
  _background.bg_color = {0.05f, 0.06f, 0.12f, 0.8f};
  _fill.bg_color = {0.32f, 0.64f, 0.96f, 1.0f};
  _text_style.size = 16.0f;
  set_mouse_filter(MouseFilter::IGNORE);
}

double ProgressBar::get_ratio() const {
  // Written as a negated comparison so that a NaN bound also counts as empty, along with equal
  // bounds, which would divide by zero.
  if (!(_max > _min)) return 0.0;
  return std::clamp((_value - _min) / (_max - _min), 0.0, 1.0);
}

Rect2 ProgressBar::fill_rect() const {
  const double ratio = get_ratio();
  if (ratio <= 0.0) return {{0, 0}, {0, get_size().y}};
  // Room for both rounded ends, but no more than the bar itself. At 200 wide with a radius of 10,
  // a ratio of 0.05 asks for 10 pixels and gets 20.
  const float least = std::min(get_size().x, 2.0f * _fill.corner_radius);
  const float width = std::max(least, static_cast<float>(ratio) * get_size().x);
  return {{0, 0}, {width, get_size().y}};
}

void ProgressBar::draw(Canvas& canvas) {
  const Rect2 box{{0, 0}, get_size()};
  canvas.draw_style_box(box, _background);
  const Rect2 fill = fill_rect();
  if (fill.size.x > 0.0f) {
    StyleBox style = _fill;
    // Limits the radius to half the shorter side, so a fill 12 high with a radius of 10 uses 6.
    // The copy leaves _fill as it was set.
    style.corner_radius = std::min(style.corner_radius, std::min(fill.size.x, fill.size.y) * 0.5f);
    canvas.draw_style_box(fill, style);
  }
  if (_percent == PercentText::SHOWN) {
    char text[16];
    // Rounded down, so 100% appears only when the bar is full: 0.999 shows 99%.
    std::snprintf(text, sizeof text, "%d%%", static_cast<int>(std::floor(get_ratio() * 100.0)));
    canvas.draw_text_box(text, box, _text_style, HAlign::CENTER, VAlign::CENTER, TextWrap::NONE);
  }
}

}  // namespace eng
