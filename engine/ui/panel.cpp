// Panel drawing and the panel container's layout.
#include "engine/ui/panel.h"

#include "engine/draw/canvas.h"

#include <algorithm>

namespace eng {

void Panel::draw(Canvas& canvas) {
  if (_cache == ArtCache::ON) _art.draw(canvas, {{0, 0}, get_size()}, _style);
  else canvas.draw_style_box({{0, 0}, get_size()}, _style);
}

void PanelContainer::layout_children() {
  const Rect2 inner{{_margins.left, _margins.top},
                    {get_size().x - _margins.left - _margins.right, get_size().y - _margins.top - _margins.bottom}};
  for (int i = 0; i < get_child_count(); ++i)
    if (auto* c = dynamic_cast<Control*>(get_child(i))) {
      // Each child gets the same inner rect, so several children lie over one another. The rect
      // has to be set before the child lays out its own children.
      c->fit_rect(inner);
      c->layout_children();
    }
}

Vec2 PanelContainer::_content_minimum_size() const {
  Vec2 need;
  for (int i = 0; i < get_child_count(); ++i)
    if (const auto* c = dynamic_cast<const Control*>(get_child(i)); c && c->is_visible()) {
      const Vec2 m = c->get_combined_minimum_size();
      // The larger need on each axis, not the sum, because the children share one rect: 100x20 and
      // 60x50 need 100x50. Without visible children only the margins remain.
      need = {std::max(need.x, m.x), std::max(need.y, m.y)};
    }
  return {need.x + _margins.left + _margins.right, need.y + _margins.top + _margins.bottom};
}

}  // namespace eng
