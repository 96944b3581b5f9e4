// CanvasItem transforms, inherited modulate and the plain tree draw pass.
#include "engine/draw/canvas_item.h"

#include "engine/draw/canvas.h"

#include <algorithm>

namespace eng {

namespace {

const CanvasItem* as_item(const Node* node) { return dynamic_cast<const CanvasItem*>(node); }

}  // namespace

CanvasItem::CanvasItem(std::string name) : Node(std::move(name)) {}

bool CanvasItem::is_visible_in_tree() const {
  for (const Node* n = this; n; n = n->get_parent())
    if (const CanvasItem* item = as_item(n); item && !item->_visible) return false;
  return true;
}

Transform2D CanvasItem::get_global_transform() const {
  Transform2D t = get_transform();
  for (const Node* n = get_parent(); n; n = n->get_parent())
    if (const CanvasItem* item = as_item(n)) t = item->get_transform() * t;
  return t;
}

Color CanvasItem::get_global_modulate() const {
  Color c = _modulate;
  for (const Node* n = get_parent(); n; n = n->get_parent())
    if (const CanvasItem* item = as_item(n)) c = item->_modulate * c;
  return c;
}

void CanvasItem::begin_draw(Canvas& canvas) const {
  if (_clip_rect) canvas.push_clip_rect(*_clip_rect);
  canvas.push_transform(get_transform());
  canvas.push_modulate(_modulate);
}

void CanvasItem::draw_self(Canvas& canvas) {
  canvas.push_modulate(_self_modulate);
  draw(canvas);
  canvas.pop_modulate();
}

void CanvasItem::end_draw(Canvas& canvas) const {
  canvas.pop_modulate();
  canvas.pop_transform();
  if (_clip_rect) canvas.pop_clip_rect();
}

void CanvasItem::draw_tree(Canvas& canvas, Node& node) {
  CanvasItem* item = dynamic_cast<CanvasItem*>(&node);
  if (!item) return _draw_children(canvas, node);
  if (!item->_visible) return;
  item->begin_draw(canvas);
  item->draw_self(canvas);
  _draw_children(canvas, node);
  item->end_draw(canvas);
}

void CanvasItem::_draw_children(Canvas& canvas, Node& node) {
  const int count = node.get_child_count();
  bool layered = false;
  for (int i = 0; i < count && !layered; ++i)
    if (const CanvasItem* c = as_item(node.get_child(i)); c && c->_z_index != 0) layered = true;
  if (!layered) {
    for (int i = 0; i < count; ++i) draw_tree(canvas, *node.get_child(i));
    return;
  }
  // Lower z first; equal z keeps child order.
  std::vector<Node*> order;
  order.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) order.push_back(node.get_child(i));
  std::stable_sort(order.begin(), order.end(), [](const Node* a, const Node* b) {
    const CanvasItem* ia = as_item(a);
    const CanvasItem* ib = as_item(b);
    return (ia ? ia->_z_index : 0) < (ib ? ib->_z_index : 0);
  });
  for (Node* child : order) draw_tree(canvas, *child);
}

}  // namespace eng
