// Row and column layout.
#include "engine/ui/box_container.h"

#include <algorithm>
#include <vector>

namespace eng {

namespace {

// Places visible child controls one after another along one axis, with the same code for rows and
// columns. Sizes are split into a part along the axis and a part across it, and put back together
// as x and y only at the end. The minimum size and the layout both count the children's minimums
// plus the gaps between them, so a box given its minimum size has room for its children.
float along(Vec2 v, BoxAxis a) { return a == BoxAxis::HORIZONTAL ? v.x : v.y; }
float across(Vec2 v, BoxAxis a) { return a == BoxAxis::HORIZONTAL ? v.y : v.x; }
Vec2 make(float al, float ac, BoxAxis a) { return a == BoxAxis::HORIZONTAL ? Vec2{al, ac} : Vec2{ac, al}; }

}  // namespace

BoxContainer::BoxContainer(BoxAxis axis, std::string name) : Control(std::move(name)), _axis(axis) {
  set_mouse_filter(MouseFilter::PASS);
}

Vec2 BoxContainer::_content_minimum_size() const {
  float total = 0.0f, widest = 0.0f;
  int shown = 0;
  for (int i = 0; i < get_child_count(); ++i) {
    const auto* c = dynamic_cast<const Control*>(get_child(i));
    if (!c || !c->is_visible()) continue;
    const Vec2 m = c->get_combined_minimum_size();
    total += along(m, _axis);
    widest = std::max(widest, across(m, _axis));
    ++shown;
  }
  // Gaps lie only between children; without the test an empty box would get a negative length.
  if (shown > 1) total += _separation * static_cast<float>(shown - 1);
  return make(total, widest, _axis);
}

void BoxContainer::layout_children() {
  std::vector<Control*> kids;
  float used = 0.0f;
  int expanders = 0;
  for (int i = 0; i < get_child_count(); ++i) {
    auto* c = dynamic_cast<Control*>(get_child(i));
    // Controls nested under a plain node are not reached here, only direct children.
    if (!c || !c->is_visible()) continue;
    kids.push_back(c);
    used += along(c->get_combined_minimum_size(), _axis);
    if (c->is_expand()) ++expanders;
  }
  // Also keeps `kids.size() - 1`, which is unsigned, from wrapping around.
  if (kids.empty()) return;
  used += _separation * static_cast<float>(kids.size() - 1);
  const float room = along(get_size(), _axis);
  // With room 300, minimums 50 and 70 and a gap of 8, 172 is spare: one expander takes it all, two
  // get 86 each. When the children need more than the room, spare is 0 and they run past the end.
  const float spare = std::max(0.0f, room - used);
  float pos = 0.0f;
  if (expanders == 0) {
    if (_align == BoxAlign::CENTER) pos = spare * 0.5f;
    if (_align == BoxAlign::END) pos = spare;
  }
  const float share = expanders > 0 ? spare / static_cast<float>(expanders) : 0.0f;
  const float cross = across(get_size(), _axis);
  for (Control* c : kids) {
    float len = along(c->get_combined_minimum_size(), _axis);
    if (c->is_expand()) len += share;
    c->fit_rect({make(pos, 0.0f, _axis), make(len, cross, _axis)});
    // The child has its final size by now, which its own children are laid out against.
    c->layout_children();
    pos += len + _separation;
  }
}

}  // namespace eng
