// Opening and emptying the modal layer.
#include "game/menus/kit/modal_layer.h"

#include "engine/draw/canvas_item.h"

namespace vx {

// Keeps the layer's children and its mouse filter in step: the layer starts out passing taps, and
// clear returns it to that state. A closing modal can remain a child for a while, so modal()
// judges by state, not by child count.
ModalLayer::ModalLayer(std::string name) : eng::Control(std::move(name)) {
  set_anchors_and_offsets_preset(eng::Preset::FULL_RECT);
  let_taps_through();
}

void ModalLayer::clear() {
  for (int i = 0; i < get_child_count(); ++i) {
    eng::Node* child = get_child(i);
    if (auto* item = dynamic_cast<eng::CanvasItem*>(child)) item->set_visible(false);
    if (is_inside_tree()) child->queue_free();
  }
  // Outside the tree nothing is queued, so the children are detached here, from the front until
  // none remain.
  if (!is_inside_tree())
    while (get_child_count() > 0) (void)remove_child(*get_child(0));
  let_taps_through();
}

eng::Node* ModalLayer::modal() const {
  for (int i = 0; i < get_child_count(); ++i) {
    eng::Node* child = get_child(i);
    const auto* item = dynamic_cast<const eng::CanvasItem*>(child);
    // A hidden modal counts as gone; a child that is no canvas item has no visibility to test and
    // counts until queued.
    if (!child->is_queued_for_deletion() && (!item || item->is_visible())) return child;
  }
  return nullptr;
}

}  // namespace vx
