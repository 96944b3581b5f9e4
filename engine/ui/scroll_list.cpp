// Scrolling by drag and wheel, and the list's layout.
#include "engine/ui/scroll_list.h"

#include "engine/ui/viewport.h"

#include <algorithm>
#include <cmath>

namespace eng {

ScrollList::ScrollList(std::string name) : Control(std::move(name)) {
  set_clip_contents(true);
  set_mouse_filter(MouseFilter::PASS);
  // Created here because the other methods use _content without checking it.
  _content = create_child<VBoxContainer>("Content");
}

float ScrollList::get_max_scroll() const {
  // A content height of 500 in a list of 300 can scroll by 200. Shorter content gives 0, which
  // also keeps the clamp bounds in order.
  return std::max(0.0f, _content->get_combined_minimum_size().y - get_size().y);
}

void ScrollList::set_v_scroll(float offset) {
  const float clamped = std::clamp(offset, 0.0f, get_max_scroll());
  // Pushing against either end changes nothing and emits nothing.
  if (clamped == _scroll) return;
  _scroll = clamped;
  // Moves the content at once, without waiting for a layout; layout_children() places it at the
  // same -_scroll.
  _content->CanvasItem::set_position({0.0f, -_scroll});
  scrolled.emit(_scroll);
}

void ScrollList::layout_children() {
  const float h = _content->get_combined_minimum_size().y;
  // The content may have shrunk or the list grown since the last pass, so the offset is limited
  // again before it is used. This emits no signal.
  _scroll = std::clamp(_scroll, 0.0f, get_max_scroll());
  _content->fit_rect({{0.0f, -_scroll}, {get_size().x, h}});
  _content->layout_children();
}

void ScrollList::enter_tree() {
  if (Viewport* vp = get_viewport())
    _watching = vp->pre_gui_input.connect(*this, [this](const InputEvent& e) { _watch(e); });
}

void ScrollList::exit_tree() {
  _watching.disconnect();
  // Ends a drag that was under way, so it does not resume if the list enters a tree again before a
  // new press.
  _tracking = _dragging = false;
}

void ScrollList::_watch(const InputEvent& event) {
  if (!is_visible_in_tree()) return;
  if (const auto* wheel = std::get_if<WheelEvent>(&event)) {
    if (has_point(to_local(wheel->position))) set_v_scroll(_scroll + wheel->dy * WHEEL_STEP);
    return;
  }
  const PointerEvent* p = as_pointer(event);
  if (!p) return;
  switch (p->phase) {
    case PointerPhase::PRESS:
      // Only the press has to be inside; a tracked drag goes on when the pointer leaves the list.
      _tracking = has_point(to_local(p->position));
      _dragging = false;
      _press_y = p->position.y;
      _press_scroll = _scroll;
      break;
    case PointerPhase::MOTION: {
      if (!_tracking) break;
      // Measured from the press, not from the last event, so rounding does not add up over a drag.
      // Moving up makes dy negative and raises the scroll offset.
      const float dy = p->position.y - _press_y;
      if (!_dragging && std::fabs(dy) > DRAG_DEAD_ZONE) _dragging = true;
      // Past the dead zone the content moves with the pointer, without jumping by the zone's width.
      if (_dragging) set_v_scroll(_press_scroll - (dy - std::copysign(DRAG_DEAD_ZONE, dy)));
      break;
    }
    case PointerPhase::RELEASE:
      _tracking = false;
      _dragging = false;
      break;
    case PointerPhase::HOVER: break;
  }
}

}  // namespace eng
