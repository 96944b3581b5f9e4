// ScrollList: a vertical list that clips its content and scrolls it by touch drag or the mouse wheel.
//
// Items go into get_content() (a column). The list watches the pointer before the controls do, so a
// drag that starts on a button inside it still scrolls: once the pointer has moved more than
// DRAG_DEAD_ZONE pixels from the press, the content follows it. The buttons themselves still see the
// release; screens ask a scroll-drag guard whether the press was a drag before they act on it.
#pragma once

#include "engine/ui/box_container.h"
#include "engine/ui/control.h"

namespace eng {

class ScrollList : public Control {
public:
  std::string_view get_type_name() const override { return "ScrollList"; }
  static constexpr float DRAG_DEAD_ZONE = 12.0f;
  static constexpr float WHEEL_STEP = 60.0f;

  Signal<float> scrolled;  // the new offset

  explicit ScrollList(std::string name = {});

  VBoxContainer& get_content() { return *_content; }
  // Pixels of content scrolled out at the top, 0..get_max_scroll().
  float get_v_scroll() const { return _scroll; }
  float get_max_scroll() const;
  void set_v_scroll(float offset);
  bool is_dragging() const { return _dragging; }

  void layout_children() override;

protected:
  void enter_tree() override;
  void exit_tree() override;
  Vec2 _content_minimum_size() const override { return {}; }

private:
  void _watch(const InputEvent& event);

  VBoxContainer* _content = nullptr;
  Connection _watching;
  float _scroll = 0.0f;
  bool _tracking = false;
  bool _dragging = false;
  float _press_y = 0.0f;
  float _press_scroll = 0.0f;
};

}  // namespace eng
