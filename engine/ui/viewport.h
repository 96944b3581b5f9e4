// Viewport: the root of what is shown on screen. It owns the screen's logical size and fonts, runs the
// layout pass, draws its layers in order, and routes input:
//
//   1. pre_gui_input sees every event first and never consumes it (scroll guards, drag trackers);
//   2. pointer events go to the control under the pointer, topmost layer first, last child first
//      (higher z first), through the mouse filters: STOP takes the event, PASS hands it on to the
//      parent control if not accepted, IGNORE is skipped. The control that takes a press keeps the
//      pointer until the release. Key events go to the focused control;
//   3. what nothing took is unhandled: unhandled_input, and back_requested for the back key
//      (Escape's first press, never a repeat, or the device's back request).
#pragma once

#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/draw/logical_screen.h"
#include "engine/input/input_event.h"
#include "engine/ui/control.h"

#include <string>
#include <vector>

namespace eng {

class Canvas;
class CanvasLayer;
class FontChain;

class Viewport : public Node {
public:
  Signal<const InputEvent&> pre_gui_input;
  Signal<const InputEvent&> unhandled_input;
  Signal<> back_requested;
  // The logical screen size changed (a resized window); controls follow by their anchors at the
  // next layout, nodes placed by hand listen here.
  Signal<Vec2> size_changed;
  // True when a control that takes typed text got the focus, false when none has it any more: the
  // platform layer starts and stops its text input (on-screen keyboard, IME) on it.
  Signal<bool> text_input_changed;

  explicit Viewport(Vec2 size = DESIGN_SIZE, std::string name = "Viewport");

  void set_size(Vec2 size);
  void set_fonts(FontChain* fonts) { _fonts = fonts; }

  // Lays out every control: top-level ones against the viewport size, the rest inside their parents.
  void layout();
  // Lays out, then draws every layer in order.
  void draw(Canvas& canvas);
  // Routes one event; true when a control took it.
  bool push_input(const InputEvent& event);
  // A control may call this from gui_input or an input signal to stop the event going further.
  void set_input_as_handled() { _handled = true; }

  void grab_focus(Control* control);
  void release_focus(Control* control);

  // The control that would get a pointer press at this screen point.
  Control* find_control_at(Vec2 screen_point);

  // Every item that draw() draws, in the order it draws them, with the alpha it is drawn with (its own
  // and its ancestors' modulate, and its self_modulate). Lays out first.
  struct VisibleItem {
    CanvasItem* item = nullptr;
    float alpha = 1.0f;
  };
  std::vector<VisibleItem> visible_items();

  Vec2 get_size() const { return _size; }
  FontChain* get_fonts() const { return _fonts; }
  Control* get_focused() const { return _focus.get(); }
  Control* get_pointer_owner() const { return _pointer_owner.get(); }
  Control* get_hovered() const { return _hovered.get(); }
  bool is_text_input_on() const { return _text_input_on; }

private:
  struct LayerPass {
    int layer = 0;
    Node* root = nullptr;
  };

  void _collect_layers(Node& node);
  void _sort_layers();
  void _visit_visible(Node& node, float alpha, std::vector<VisibleItem>& out);
  void _draw_node(Canvas& canvas, Node& node);
  void _draw_children(Canvas& canvas, Node& node);
  void _layout_node(Node& node);
  Control* _find_in(Node& node, Vec2 screen_point);
  bool _deliver_pointer(Control* target, const InputEvent& event, const PointerEvent& pointer);
  // Announces a change of whether the focused control takes text (also when it was freed).
  void _sync_text_input();

  Vec2 _size;
  FontChain* _fonts = nullptr;
  ObjectRef<Control> _focus;
  ObjectRef<Control> _pointer_owner;
  ObjectRef<Control> _hovered;
  bool _handled = false;
  bool _text_input_on = false;
  std::vector<LayerPass> _passes;
  std::vector<Node*> _order_scratch;
};

// The viewport `node` is shown in: the nearest one at or above it, or nullptr outside any.
const Viewport* find_viewport(const Node* node);
inline Viewport* find_viewport(Node* node) {
  return const_cast<Viewport*>(find_viewport(static_cast<const Node*>(node)));
}

}  // namespace eng
