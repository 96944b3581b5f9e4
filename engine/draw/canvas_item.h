// A node that draws: position, rotation and scale relative to its parent, a modulate colour that its
// children inherit, a self_modulate that tints only itself, visibility and a z index among siblings.
//
// Drawing happens in the item's local coordinates. The scene's draw pass walks the tree and, for
// each visible item, calls
//
//     item.begin_draw(canvas);   // pushes the clip rect (if any), get_transform() and modulate
//     item.draw_self(canvas);    // self_modulate on top, then draw(canvas)
//     ...children, in z order then child order...
//     item.end_draw(canvas);     // pops what begin_draw pushed
//
// draw_tree() is that walk for a plain tree; layers and controls may run their own. Plain Nodes in
// between pass their parent's transform through unchanged.
#pragma once

#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/draw/color.h"
#include "engine/draw/transform_2d.h"

#include <optional>
#include <string>
#include <vector>

namespace eng {

class Canvas;

class CanvasItem : public Node {
public:
  explicit CanvasItem(std::string name = {});

  // --- settings -------------------------------------------------------------------------------
  void set_position(Vec2 p) { _position = p; }
  void set_rotation(float radians) { _rotation = radians; }
  void set_scale(Vec2 s) { _scale = s; }
  void set_modulate(Color c) { _modulate = c; }
  void set_self_modulate(Color c) { _self_modulate = c; }
  // Opacity is the modulate's alpha: the usual thing to fade.
  void set_opacity(float a) { _modulate.a = a; }
  void set_visible(bool visible) { _visible = visible; }
  void show() { _visible = true; }
  void hide() { _visible = false; }
  void set_z_index(int z) { _z_index = z; }
  // A rect in the parent's coordinates that this item and everything below it are drawn within;
  // none by default. It stays put while the item moves, as a window in the parent would.
  void set_clip_rect(std::optional<Rect2> rect) { _clip_rect = rect; }
  // A hint that the picture changed; the canvas redraws every frame, so it costs nothing.
  void queue_redraw() {}

  // --- queries --------------------------------------------------------------------------------
  Vec2 get_position() const { return _position; }
  float get_rotation() const { return _rotation; }
  Vec2 get_scale() const { return _scale; }
  Color get_modulate() const { return _modulate; }
  Color get_self_modulate() const { return _self_modulate; }
  float get_opacity() const { return _modulate.a; }
  bool is_visible() const { return _visible; }
  // Visible itself and every CanvasItem above it.
  bool is_visible_in_tree() const;
  int get_z_index() const { return _z_index; }
  std::optional<Rect2> get_clip_rect() const { return _clip_rect; }
  // Local to parent: scale, then rotate, then move to position.
  // Virtual so that controls can scale and rotate about a pivot.
  virtual Transform2D get_transform() const { return Transform2D::from_parts(_position, _rotation, _scale); }
  // Local to the canvas root, through every CanvasItem ancestor.
  Transform2D get_global_transform() const;
  // modulate of this item and its CanvasItem ancestors, multiplied.
  Color get_global_modulate() const;

  // --- the draw pass --------------------------------------------------------------------------
  void begin_draw(Canvas& canvas) const;
  void draw_self(Canvas& canvas);
  void end_draw(Canvas& canvas) const;
  // Draws node and everything visible below it (node itself when it is a CanvasItem).
  static void draw_tree(Canvas& canvas, Node& node);
  // Appends node's children to `order` in the order they are drawn: lower z first, equal z in
  // child order. Once `order` has grown to a frame's needs, this allocates nothing, so a draw pass
  // can keep one scratch list as a stack: each level appends past the one above and gives back.
  static void append_draw_order(const Node& node, std::vector<Node*>& order);

protected:
  // Draws this item in its local coordinates; children are drawn after it, on top.
  virtual void draw(Canvas& canvas) { (void)canvas; }

private:
  static void _draw_children(Canvas& canvas, Node& node);

  Vec2 _position{0.0f, 0.0f};
  float _rotation = 0.0f;
  Vec2 _scale{1.0f, 1.0f};
  Color _modulate = Color::WHITE;
  Color _self_modulate = Color::WHITE;
  bool _visible = true;
  int _z_index = 0;
  std::optional<Rect2> _clip_rect;
};

// A positioned 2D node: a CanvasItem by another name, for scenes that read better with it.
class Node2D : public CanvasItem {
public:
  using CanvasItem::CanvasItem;
};

}  // namespace eng
