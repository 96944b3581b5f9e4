// ScrollDragGuard: tells a tap from a drag in a scrolling list, so that a button inside the list does
// not act when the player only scrolled. It watches every pointer event before the controls do and
// consumes none; a button in a guarded list asks was_drag() first and ignores its press when true.
#pragma once

#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/input/input_event.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_list.h"

#include <functional>

namespace vx {

class ScrollDragGuardRef;

class ScrollDragGuard final : public eng::Node {
public:
  // A press that travelled further than this is a drag.
  static constexpr float DRAG_DISTANCE = 14.0f;
  // A press during which the list scrolled further than this is a drag.
  static constexpr int SCROLL_TOLERANCE = 4;

  explicit ScrollDragGuard(eng::ScrollList& list);

  // Makes a guard for the list beside it (a child of the list's parent), freed when the list leaves
  // the screen. Without a list, or a list without a parent, the reference is empty and never reports
  // a drag.
  static ScrollDragGuardRef attach(eng::ScrollList* list);

  // The press under way, or the one that ended in this frame, travelled more than 14 px, or the
  // list scrolled more than 4 px since it began.
  [[nodiscard]] bool was_drag() const;

protected:
  void enter_tree() override;
  void exit_tree() override;

private:
  void _watch(const eng::InputEvent& event);
  [[nodiscard]] int _list_scroll() const;

  eng::ObjectRef<eng::ScrollList> _list;
  eng::Connection _watching;
  eng::Vec2 _press_position;
  eng::Vec2 _last_position;
  float _greatest_distance = 0.0f;
  int _press_scroll = 0;  // whole pixels
};

// What a screen keeps of its guard: safe to ask after the guard is gone (it then reports no drag).
class ScrollDragGuardRef {
public:
  ScrollDragGuardRef() = default;
  explicit ScrollDragGuardRef(const ScrollDragGuard* guard) : _guard(guard) {}

  [[nodiscard]] bool was_drag() const {
    const ScrollDragGuard* guard = _guard.get();
    return guard != nullptr && guard->was_drag();
  }
  [[nodiscard]] ScrollDragGuard* get() const { return _guard.get(); }

  // Runs `on_tap` when the button in the guarded list is pressed, unless the press was a drag: then
  // nothing happens at all (no sound, no action). The connection ends with the button.
  eng::Connection connect_tap(eng::Button& button, std::function<void()> on_tap) const {
    return button.pressed.connect(button, [guard = *this, tap = std::move(on_tap)] {
      if (!guard.was_drag()) tap();
    });
  }

private:
  eng::ObjectRef<ScrollDragGuard> _guard;
};

}  // namespace vx
