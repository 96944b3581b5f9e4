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

void CanvasItem::append_draw_order(const Node& node, std::vector<Node*>& order) {
  const std::size_t begin = order.size();
  const auto z_of = [](const Node* n) {
    const CanvasItem* item = as_item(n);
    return item ? item->_z_index : 0;
  };
  // An insertion sort: stable, and unlike std::stable_sort it needs no buffer. Children of one
  // node are few and nearly all at z 0.
  for (int i = 0; i < node.get_child_count(); ++i) {
    Node* child = node.get_child(i);
    const int z = z_of(child);
    order.push_back(child);
    std::size_t at = order.size() - 1;
    while (at > begin && z_of(order[at - 1]) > z) {
      order[at] = order[at - 1];
      --at;
    }
    order[at] = child;
  }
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
  // One scratch list for every level and every frame (drawing runs on one thread): read by index,
  // since the levels below grow it while this one walks its part.
  static std::vector<Node*> scratch;
  const std::size_t begin = scratch.size();
  append_draw_order(node, scratch);
  const std::size_t end = scratch.size();
  for (std::size_t i = begin; i < end; ++i) draw_tree(canvas, *scratch[i]);
  scratch.resize(begin);
}

}  // namespace eng
