// Control layout: anchors, offsets, minimum size and the pivot transform.
#include "engine/ui/control.h"

#include "engine/ui/viewport.h"

#include <algorithm>

namespace eng {

// Works out where a control sits and how big it is. Anchors are fractions of the parent's size and
// offsets are pixels added to them; together they give the edges, which are then raised to the
// minimum size and stored. Layout runs from parent to child, since each child's edges depend on a
// parent size that is already final. Setting a rect directly goes the other way and derives the
// offsets from it, so the next anchor pass gives the same place while the parent keeps its size.
Control::Control(std::string name) : CanvasItem(std::move(name)) {}

// Only stores the values; the rect follows at the next `apply_anchors`. The same holds for
// `set_offsets`.
void Control::set_anchors(float left, float top, float right, float bottom) {
  _anchor[0] = left;
  _anchor[1] = top;
  _anchor[2] = right;
  _anchor[3] = bottom;
}

void Control::set_offsets(float left, float top, float right, float bottom) {
  _offset[0] = left;
  _offset[1] = top;
  _offset[2] = right;
  _offset[3] = bottom;
}

void Control::set_anchors_and_offsets_preset(Preset preset, float margin) {
  // Presets with a point anchor are built from the current size, so set the size before the
  // preset.
  const Vec2 s = _size;
  float l = 0, t = 0, r = 0, b = 0;
  switch (preset) {
    case Preset::TOP_LEFT: l = 0, t = 0, r = 0, b = 0; break;
    case Preset::TOP_RIGHT: l = 1, t = 0, r = 1, b = 0; break;
    case Preset::BOTTOM_LEFT: l = 0, t = 1, r = 0, b = 1; break;
    case Preset::BOTTOM_RIGHT: l = 1, t = 1, r = 1, b = 1; break;
    case Preset::CENTER: l = 0.5f, t = 0.5f, r = 0.5f, b = 0.5f; break;
    case Preset::CENTER_TOP: l = 0.5f, t = 0, r = 0.5f, b = 0; break;
    case Preset::CENTER_BOTTOM: l = 0.5f, t = 1, r = 0.5f, b = 1; break;
    case Preset::TOP_WIDE: l = 0, t = 0, r = 1, b = 0; break;
    case Preset::BOTTOM_WIDE: l = 0, t = 1, r = 1, b = 1; break;
    case Preset::LEFT_WIDE: l = 0, t = 0, r = 0, b = 1; break;
    case Preset::RIGHT_WIDE: l = 1, t = 0, r = 1, b = 1; break;
    case Preset::HCENTER_WIDE: l = 0, t = 0.5f, r = 1, b = 0.5f; break;
    case Preset::VCENTER_WIDE: l = 0.5f, t = 0, r = 0.5f, b = 1; break;
    case Preset::FULL_RECT: l = 0, t = 0, r = 1, b = 1; break;
  }
  set_anchors(l, t, r, b);
  // Along each axis: stretched anchors get the margin inset; a point anchor keeps the size, placed
  // at the anchor (left/top at 0, centred at 0.5, right/bottom at 1) with the margin as a gap.
  auto axis = [margin](float a0, float a1, float size, float& o0, float& o1) {
    if (a0 != a1) {
      o0 = margin;
      o1 = -margin;
    } else if (a0 == 0.0f) {
      o0 = margin;
      o1 = margin + size;
    } else if (a0 == 1.0f) {
      // For a width of 100 and a margin of 10 the offsets are -110 and -10: in a parent 800 wide
      // the control spans 690 to 790.
      o0 = -margin - size;
      o1 = -margin;
    } else {
      // A centred axis ignores the margin.
      o0 = -size * 0.5f;
      o1 = size * 0.5f;
    }
  };
  axis(l, r, s.x, _offset[0], _offset[2]);
  axis(t, b, s.y, _offset[1], _offset[3]);
}

void Control::set_rect(Rect2 rect) {
  const Control* parent = get_parent_control();
  // A control with no parent control is measured against the viewport, and outside a viewport
  // against a zero size, which makes the offsets equal to the rect's edges.
  Vec2 ps = parent ? parent->get_size() : Vec2{};
  if (!parent)
    if (const Viewport* vp = get_viewport()) ps = vp->get_size();
  // With anchors at 0.5 in a parent 800 wide, a rect from 300 to 500 gives offsets -100 and 100,
  // so it stays centred if the parent grows to 1000.
  _offset[0] = rect.position.x - _anchor[0] * ps.x;
  _offset[1] = rect.position.y - _anchor[1] * ps.y;
  _offset[2] = rect.position.x + rect.size.x - _anchor[2] * ps.x;
  _offset[3] = rect.position.y + rect.size.y - _anchor[3] * ps.y;
  // The minimum size is not applied here; a smaller rect stands until the next layout raises it.
  _set_rect_raw(rect);
}

void Control::set_position(Vec2 p) { set_rect({p, _size}); }
void Control::set_size(Vec2 s) { set_rect({get_position(), s}); }

Rect2 Control::get_global_rect() const {
  const Transform2D t = get_global_transform();
  return {t.apply({0, 0}), _size};
}

Vec2 Control::get_combined_minimum_size() const {
  const Vec2 c = _content_minimum_size();
  return {std::max(c.x, _custom_min.x), std::max(c.y, _custom_min.y)};
}

// Plain nodes in between are skipped, but the search ends at a viewport, so a control never takes
// its size from one outside its own viewport.
Control* Control::get_parent_control() const {
  for (Node* n = get_parent(); n; n = n->get_parent()) {
    if (auto* c = dynamic_cast<Control*>(n)) return c;
    if (dynamic_cast<Viewport*>(n)) return nullptr;
  }
  return nullptr;
}

Viewport* Control::get_viewport() const { return find_viewport(get_parent()); }

FontChain* Control::get_fonts() const {
  const Viewport* vp = get_viewport();
  return vp ? vp->get_fonts() : nullptr;
}

Vec2 Control::to_local(Vec2 screen_point) const {
  // A control scaled to nothing (a toast at the start of its pop-in) is hit nowhere.
  const auto inverse = get_global_transform().inverse();
  return inverse ? inverse->apply(screen_point) : Vec2{-1e9f, -1e9f};
}

Transform2D Control::get_transform() const {
  const Transform2D about = Transform2D::from_parts({0, 0}, get_rotation(), get_scale());
  if (_pivot == Vec2{}) return Transform2D::translation(get_position()) * about;
  // Read from right to left: move the pivot to the origin, rotate and scale, then move it into
  // place. At position (100, 100) with pivot (50, 20) and scale 2, the pivot stays at (150, 120)
  // and the top left corner lands on (50, 80).
  return Transform2D::translation(get_position() + _pivot) * about * Transform2D::translation(-_pivot);
}

void Control::apply_anchors(Vec2 ps) {
  const float l = _anchor[0] * ps.x + _offset[0];
  const float t = _anchor[1] * ps.y + _offset[1];
  const float r = _anchor[2] * ps.x + _offset[2];
  const float b = _anchor[3] * ps.y + _offset[3];
  fit_rect({{l, t}, {r - l, b - t}});
}

// Grows to the right and down only, as the position is kept. Anchors and offsets stay untouched,
// so a container can place a child without rewriting its settings.
void Control::fit_rect(Rect2 rect) {
  const Vec2 min = get_combined_minimum_size();
  rect.size.x = std::max(rect.size.x, min.x);
  rect.size.y = std::max(rect.size.y, min.y);
  _set_rect_raw(rect);
}

void Control::_set_rect_raw(Rect2 rect) {
  // The base class version is named on purpose: the one in Control goes through `set_rect` and
  // would come back here without end.
  CanvasItem::set_position(rect.position);
  const bool changed = !(rect.size == _size);
  _size = rect.size;
  // Sent after the new size is stored, so handlers read the new one, and not sent for a mere move.
  if (changed) resized.emit();
}

void Control::layout_children() { layout_subtree(*this, _size); }

void Control::layout_subtree(Node& node, Vec2 parent_size) {
  for (int i = 0; i < node.get_child_count(); ++i) {
    Node* child = node.get_child(i);
    if (auto* c = dynamic_cast<Control*>(child)) {
      // Must come before the child's own layout, which uses the size set here.
      c->apply_anchors(parent_size);
      c->layout_children();
    } else if (!dynamic_cast<Viewport*>(child)) {
      // A plain node has no size, so controls below it are anchored to the nearest control above.
      // Nested viewports are left out of this pass.
      layout_subtree(*child, parent_size);
    }
  }
}

bool Control::gui_input(const InputEvent& event, Vec2 local_position) {
  (void)event;
  (void)local_position;
  return false;
}

}  // namespace eng
