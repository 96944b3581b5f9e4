// The viewport's layout pass, layered draw pass and input routing.
#include "engine/ui/viewport.h"

#include "engine/draw/canvas.h"
#include "engine/ui/canvas_layer.h"
#include "engine/ui/control.h"

#include <algorithm>

namespace eng {

namespace {

int z_of(const Node* n) {
  // Nodes that are not canvas items count as z 0 and sort among the plain siblings.
  const auto* item = dynamic_cast<const CanvasItem*>(n);
  return item ? item->get_z_index() : 0;
}

bool any_z(const Node& node) {
  for (int i = 0; i < node.get_child_count(); ++i)
    if (z_of(node.get_child(i)) != 0) return true;
  return false;
}

// Children in draw order: lower z first, equal z in child order.
std::vector<Node*> draw_order(const Node& node) {
  std::vector<Node*> order;
  order.reserve(static_cast<std::size_t>(node.get_child_count()));
  for (int i = 0; i < node.get_child_count(); ++i) order.push_back(node.get_child(i));
  // The sort must be stable: z values 0, 1, 0 give children 0, 2, 1, and hit testing relies on the
  // same order read backwards.
  std::stable_sort(order.begin(), order.end(), [](const Node* a, const Node* b) { return z_of(a) < z_of(b); });
  return order;
}

}  // namespace

const Viewport* find_viewport(const Node* node) {
  for (const Node* n = node; n; n = n->get_parent())
    if (const auto* vp = dynamic_cast<const Viewport*>(n)) return vp;
  return nullptr;
}

Viewport::Viewport(Vec2 size, std::string name) : Node(std::move(name)), _size(size) {}

void Viewport::set_size(Vec2 size) {
  if (size == _size) return;
  // Stored before the signal, so a listener that asks for the size gets the new one.
  _size = size;
  size_changed.emit(size);
}

// --- layout ---------------------------------------------------------------------------------------

void Viewport::layout() {
  Control::layout_subtree(*this, _size);
  // A focused control may have been freed since the last pass without calling release_focus.
  // Checking after each layout lets the text input signal catch up.
  _sync_text_input();
}

// --- drawing --------------------------------------------------------------------------------------

void Viewport::_collect_layers(Node& node) {
  for (int i = 0; i < node.get_child_count(); ++i) {
    Node* child = node.get_child(i);
    if (auto* layer = dynamic_cast<CanvasLayer*>(child)) {
      if (layer->is_visible()) _passes.push_back({layer->get_layer(), layer});
      else continue;  // a hidden layer hides the layers inside it too
    }
    // The walk goes on inside visible layers, so a nested layer gets a pass of its own, sorted by
    // its own number and not relative to the outer one.
    _collect_layers(*child);
  }
}

void Viewport::_sort_layers() {
  _passes.clear();
  // The viewport itself is layer 0 and goes in first. The stable sort then draws its direct
  // content before other layers numbered 0 and after negative ones.
  _passes.push_back({0, this});
  _collect_layers(*this);
  std::stable_sort(_passes.begin(), _passes.end(),
                   [](const LayerPass& a, const LayerPass& b) { return a.layer < b.layer; });
}

void Viewport::draw(Canvas& canvas) {
  layout();
  _sort_layers();
  for (const LayerPass& pass : _passes) _draw_children(canvas, *pass.root);
}

void Viewport::_draw_children(Canvas& canvas, Node& node) {
  // Without any z among the children, child order is already draw order, and the scratch stack is
  // not needed.
  if (!any_z(node)) {
    for (int i = 0; i < node.get_child_count(); ++i) _draw_node(canvas, *node.get_child(i));
    return;
  }
  // The children in draw order on the scratch stack, read by index: the levels below grow it while
  // this one walks its part, and each gives back what it took.
  const std::size_t begin = _order_scratch.size();
  // If the levels above hold three entries, this level's part starts at 3, and cutting back to 3
  // leaves theirs untouched. Iterators would not do, as a deeper level may reallocate the vector.
  CanvasItem::append_draw_order(node, _order_scratch);
  const std::size_t end = _order_scratch.size();
  for (std::size_t i = begin; i < end; ++i) _draw_node(canvas, *_order_scratch[i]);
  _order_scratch.resize(begin);
}

void Viewport::_draw_node(Canvas& canvas, Node& node) {
  if (dynamic_cast<CanvasLayer*>(&node)) return;  // drawn in its own pass
  auto* item = dynamic_cast<CanvasItem*>(&node);
  // A plain node draws nothing itself but may have canvas items below it.
  if (!item) return _draw_children(canvas, node);
  if (!item->is_visible()) return;
  item->begin_draw(canvas);
  item->draw_self(canvas);
  const auto* control = dynamic_cast<Control*>(item);
  const bool clip = control && control->is_clipping_contents();
  // Pushed after draw_self, so the clip applies to the children and not to the control's own
  // drawing. It is popped before end_draw, in reverse order of the set-up.
  if (clip) canvas.push_clip_rect({{0, 0}, control->get_size()});
  _draw_children(canvas, node);
  if (clip) canvas.pop_clip_rect();
  item->end_draw(canvas);
}

// --- what is on screen ---------------------------------------------------------------------------

// The same walk as the draw pass: layers in order, z order among siblings, hidden items and their
// children skipped, each layer's modulate starting afresh.
std::vector<Viewport::VisibleItem> Viewport::visible_items() {
  layout();
  _sort_layers();
  std::vector<VisibleItem> out;
  for (const LayerPass& pass : _passes)
    for (Node* child : draw_order(*pass.root)) _visit_visible(*child, 1.0f, out);
  return out;
}

void Viewport::_visit_visible(Node& node, float alpha, std::vector<VisibleItem>& out) {
  if (dynamic_cast<CanvasLayer*>(&node)) return;  // walked in its own pass
  auto* item = dynamic_cast<CanvasItem*>(&node);
  if (item && !item->is_visible()) return;
  if (item) {
    // The item's modulate passes down to its children, its self_modulate does not. With both at
    // 0.5, the item is listed at 0.25 and a plain child at 0.5.
    alpha *= item->get_modulate().a;
    out.push_back({item, alpha * item->get_self_modulate().a});
  }
  for (Node* child : draw_order(node)) _visit_visible(*child, alpha, out);
}

// --- hit testing ----------------------------------------------------------------------------------

Control* Viewport::find_control_at(Vec2 p) {
  // No layout is run here: push_input does that first, and other callers get the positions of the
  // last layout.
  _sort_layers();
  // Layers and siblings are walked backwards, so what was drawn last, on top, is hit first.
  for (auto it = _passes.rbegin(); it != _passes.rend(); ++it) {
    Node& root = *it->root;
    const std::vector<Node*> order = draw_order(root);
    for (auto c = order.rbegin(); c != order.rend(); ++c)
      if (Control* hit = _find_in(**c, p)) return hit;
  }
  return nullptr;
}

Control* Viewport::_find_in(Node& node, Vec2 p) {
  if (dynamic_cast<CanvasLayer*>(&node)) return nullptr;
  const auto* item = dynamic_cast<CanvasItem*>(&node);
  if (item && !item->is_visible()) return nullptr;
  auto* control = dynamic_cast<Control*>(&node);
  const bool inside = control && control->has_point(control->to_local(p));
  // Outside a clipping control its children are cut off, so they cannot be hit either. Without
  // clipping, a child that sticks out of its parent can still be hit.
  if (control && control->is_clipping_contents() && !inside) return nullptr;
  const std::vector<Node*> order = draw_order(node);
  for (auto c = order.rbegin(); c != order.rend(); ++c)
    if (Control* hit = _find_in(**c, p)) return hit;
  // Children were asked first, so the control itself comes last. IGNORE rules out only the
  // control, not its children.
  if (control && inside && control->get_mouse_filter() != MouseFilter::IGNORE) return control;
  return nullptr;
}

// --- input ----------------------------------------------------------------------------------------

bool Viewport::_deliver_pointer(Control* target, const InputEvent& event, const PointerEvent& pointer) {
  for (Control* c = target; c; c = c->get_parent_control()) {
    if (c->get_mouse_filter() == MouseFilter::IGNORE) continue;
    _handled = false;
    // The handler may free the control, so this reference is checked before c is used again.
    const ObjectRef<Control> alive(c);
    const bool accepted = c->gui_input(event, c->to_local(pointer.position)) || _handled;
    if (!alive) return true;  // freed by its own handler: the event was used
    if (accepted || c->get_mouse_filter() == MouseFilter::STOP) {
      // The owner is the control that took the press, which may be a parent of the one that was
      // hit.
      if (pointer.phase == PointerPhase::PRESS) _pointer_owner = ObjectRef<Control>(c);
      return true;
    }
  }
  return false;
}

bool Viewport::push_input(const InputEvent& event) {
  _handled = false;
  layout();
  pre_gui_input.emit(event);
  // Cleared again after the signal, so a pre_gui_input listener that marks the event handled does
  // not hold it back from the controls.
  _handled = false;

  bool taken = false;
  if (const PointerEvent* pointer = as_pointer(event)) {
    switch (pointer->phase) {
      case PointerPhase::HOVER:
        // Hover only records the control under the pointer: it calls no gui_input and never
        // reaches unhandled_input.
        _hovered = ObjectRef<Control>(find_control_at(pointer->position));
        return false;
      case PointerPhase::PRESS:
        // Dropped before delivery, so a press nobody takes leaves no owner, and the motion and
        // release after it count as unhandled.
        _pointer_owner = {};
        taken = _deliver_pointer(find_control_at(pointer->position), event, *pointer);
        break;
      case PointerPhase::MOTION:
      case PointerPhase::RELEASE:
        if (Control* owner = _pointer_owner.get()) {
          // Cleared before the handler runs, so get_pointer_owner() is already empty while the
          // control handles its release. The owner gets the event even when the pointer has left
          // its rect.
          if (pointer->phase == PointerPhase::RELEASE) _pointer_owner = {};
          owner->gui_input(event, owner->to_local(pointer->position));
          taken = true;
        }
        break;
    }
  } else if (const auto* wheel = std::get_if<WheelEvent>(&event)) {
    Control* target = find_control_at(wheel->position);
    // A wheel step climbs from the control under the pointer until one accepts it or has STOP, and
    // it leaves the pointer owner alone.
    for (Control* c = target; c && !taken; c = c->get_parent_control()) {
      if (c->get_mouse_filter() == MouseFilter::IGNORE) continue;
      taken = c->gui_input(event, c->to_local(wheel->position)) || c->get_mouse_filter() == MouseFilter::STOP;
    }
  } else if (Control* focus = _focus.get()) {
    // Other events go to the focused control alone, with no climb to its parents.
    taken = focus->gui_input(event, {}) || _handled;
  }
  if (taken) return true;

  _handled = false;
  unhandled_input.emit(event);
  // A listener that marks the event handled holds back back_requested. The result is false even
  // then, as no control took the event.
  if (!_handled && is_back_request(event)) back_requested.emit();
  return false;
}

void Viewport::grab_focus(Control* control) {
  _focus = ObjectRef<Control>(control);
  _sync_text_input();
}

void Viewport::release_focus(Control* control) {
  // Only the current holder can give up the focus, so a late release from an earlier holder does
  // not take it from the new one.
  if (_focus.get() == control) _focus = {};
  _sync_text_input();
}

void Viewport::_sync_text_input() {
  const Control* focus = _focus.get();
  const bool on = focus != nullptr && focus->accepts_text_input();
  // Moving the focus from one text control to another leaves the state unchanged, so nothing is
  // emitted and the platform's text input is not restarted.
  if (on == _text_input_on) return;
  _text_input_on = on;
  text_input_changed.emit(on);
}

}  // namespace eng
