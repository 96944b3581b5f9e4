// Measuring each press's travel and the list's scroll during it.
#include "game/scenes/scroll_drag_guard.h"

#include "engine/ui/viewport.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vx {

ScrollDragGuard::ScrollDragGuard(eng::ScrollList& list)
    : eng::Node("ScrollDragGuard"), _list(list), _press_scroll(_list_scroll()) {}

ScrollDragGuardRef ScrollDragGuard::attach(eng::ScrollList* list) {
  if (!list || !list->get_parent()) return ScrollDragGuardRef();
  ScrollDragGuard* guard = list->get_parent()->add_child(std::make_unique<ScrollDragGuard>(*list));
  if (!guard) return ScrollDragGuardRef();
  list->tree_exiting.connect(*guard, [guard] {
    // Inside a subtree that leaves as a whole, the guard may have gone out already; it leaves with it.
    if (guard->is_inside_tree()) guard->queue_free();
  });
  return ScrollDragGuardRef(guard);
}

bool ScrollDragGuard::was_drag() const {
  if (_greatest_distance > DRAG_DISTANCE) return true;
  return std::abs(_list_scroll() - _press_scroll) > SCROLL_TOLERANCE;
}

void ScrollDragGuard::enter_tree() {
  if (eng::Viewport* vp = eng::find_viewport(this))
    _watching = vp->pre_gui_input.connect(*this, [this](const eng::InputEvent& e) { _watch(e); });
}

void ScrollDragGuard::exit_tree() { _watching.disconnect(); }

int ScrollDragGuard::_list_scroll() const {
  const eng::ScrollList* list = _list.get();
  return list ? static_cast<int>(list->get_v_scroll()) : 0;
}

void ScrollDragGuard::_watch(const eng::InputEvent& event) {
  const eng::PointerEvent* p = eng::as_pointer(event);
  if (!p) return;
  switch (p->phase) {
    case eng::PointerPhase::PRESS:
      _press_position = _last_position = p->position;
      _greatest_distance = 0.0f;
      _press_scroll = _list_scroll();
      break;
    case eng::PointerPhase::MOTION: {
      const float step = (p->position - _last_position).length();
      const float from_press = (p->position - _press_position).length();
      _greatest_distance = std::max({_greatest_distance, from_press, step});
      _last_position = p->position;
      break;
    }
    case eng::PointerPhase::RELEASE:
      _greatest_distance = std::max(_greatest_distance, (p->position - _press_position).length());
      // The button that fires on this release asks in this frame; the next press starts afresh.
      call_deferred([this] {
        _greatest_distance = 0.0f;
        _press_scroll = _list_scroll();
      });
      break;
    case eng::PointerPhase::HOVER: break;
  }
}

}  // namespace vx
