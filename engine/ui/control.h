// Control: a rectangle of the user interface, laid out by anchors and offsets inside its parent
// control (or the viewport), with a minimum size, optional clipping of its children, a pivot for
// scaling and rotating, and a mouse filter that decides whether it takes pointer events.
//
//   anchors are fractions of the parent's size, offsets are pixels added to them:
//     left  = anchor_left  * parent_w + offset_left      right  = anchor_right  * parent_w + offset_right
//     top   = anchor_top   * parent_h + offset_top       bottom = anchor_bottom * parent_h + offset_bottom
//   a rect smaller than the minimum size grows to the right and down.
#pragma once

#include "engine/core/math.h"
#include "engine/draw/canvas_item.h"
#include "engine/input/input_event.h"

#include <string>
#include <string_view>

namespace eng {

class Viewport;
class FontChain;

enum class MouseFilter { STOP, PASS, IGNORE };

enum class Preset {
  TOP_LEFT, TOP_RIGHT, BOTTOM_LEFT, BOTTOM_RIGHT, CENTER, CENTER_TOP, CENTER_BOTTOM,
  TOP_WIDE, BOTTOM_WIDE, LEFT_WIDE, RIGHT_WIDE, HCENTER_WIDE, VCENTER_WIDE, FULL_RECT,
};

enum class Side { LEFT = 0, TOP = 1, RIGHT = 2, BOTTOM = 3 };

class Control : public CanvasItem {
public:
  Signal<> resized;

  explicit Control(std::string name = {});

  // --- layout ---------------------------------------------------------------------------------
  void set_anchor(Side side, float anchor) { _anchor[static_cast<int>(side)] = anchor; }
  void set_offset(Side side, float offset) { _offset[static_cast<int>(side)] = offset; }
  void set_anchors(float left, float top, float right, float bottom);
  void set_offsets(float left, float top, float right, float bottom);
  // Anchors of the preset; the offsets keep the current size where the preset does not stretch,
  // and are zero (with `margin` inset) where it does.
  void set_anchors_and_offsets_preset(Preset preset, float margin = 0.0f);
  // Position and size in the parent's coordinates; the anchors stay, the offsets follow.
  void set_rect(Rect2 rect);
  void set_position(Vec2 p);
  void set_size(Vec2 s);
  void set_custom_minimum_size(Vec2 s) { _custom_min = s; }
  // Scaling and rotation happen about this point of the rect (0,0 is its top-left).
  void set_pivot_offset(Vec2 p) { _pivot = p; }
  void set_clip_contents(bool clip) { _clip = clip; }
  void set_mouse_filter(MouseFilter f) { _mouse_filter = f; }
  // Inside a box container: take a share of the space left over along the box's axis.
  void set_expand(bool expand) { _expand = expand; }

  // --- queries --------------------------------------------------------------------------------
  Vec2 get_position() const { return CanvasItem::get_position(); }
  Vec2 get_size() const { return _size; }
  Rect2 get_rect() const { return {get_position(), _size}; }
  // The rect in screen coordinates (without rotation or scale of the ancestors).
  Rect2 get_global_rect() const;
  Vec2 get_custom_minimum_size() const { return _custom_min; }
  // The larger of the custom minimum and what the content needs.
  Vec2 get_combined_minimum_size() const;
  Vec2 get_pivot_offset() const { return _pivot; }
  bool is_clipping_contents() const { return _clip; }
  MouseFilter get_mouse_filter() const { return _mouse_filter; }
  bool is_expand() const { return _expand; }
  float get_anchor(Side side) const { return _anchor[static_cast<int>(side)]; }
  float get_offset(Side side) const { return _offset[static_cast<int>(side)]; }
  // The nearest Control above this one, or nullptr.
  Control* get_parent_control() const;
  // The viewport this control is shown in, or nullptr outside one.
  Viewport* get_viewport() const;
  // The viewport's fonts, for measuring text; nullptr outside a viewport with fonts.
  FontChain* get_fonts() const;
  // A point in screen coordinates, in this control's local coordinates.
  Vec2 to_local(Vec2 screen_point) const;
  bool has_point(Vec2 local_point) const { return Rect2{{0, 0}, _size}.has_point(local_point); }
  Transform2D get_transform() const override;

  // --- what it reports of itself (the screen text dump, scripted runs) -------------------------
  // The control's class: each engine control names its own, and a custom control that should be
  // told apart overrides this (and get_shown_text) too.
  virtual std::string_view get_type_name() const { return "Control"; }
  // The text it shows (labels, buttons, line edits); empty for the others.
  virtual std::string get_shown_text() const { return {}; }
  // Shown but refusing presses.
  virtual bool is_disabled() const { return false; }
  // Held down by the pointer.
  virtual bool is_pressed() const { return false; }

  // --- the layout pass ------------------------------------------------------------------------
  // Places this control in a parent of `parent_size` from its anchors and offsets (containers place
  // their children themselves, with fit_rect).
  void apply_anchors(Vec2 parent_size);
  // Sets the rect directly, for containers; the minimum size still applies.
  void fit_rect(Rect2 rect);
  // Called after this control's rect is set, to place the children; the default applies each child's
  // anchors against this control's size.
  virtual void layout_children();
  // Lays out the controls below `node` against `parent_size`, looking through nodes that are not
  // controls (a Node2D holding a label, say).
  static void layout_subtree(Node& node, Vec2 parent_size);

  // --- input ----------------------------------------------------------------------------------
  // A pointer event in local coordinates, or a key event while focused. Answer true to accept it.
  virtual bool gui_input(const InputEvent& event, Vec2 local_position);
  // True for controls that take typed text while focused (the viewport then asks for text input).
  [[nodiscard]] virtual bool accepts_text_input() const { return false; }

protected:
  // What the content needs at least (text, children); the default is nothing.
  virtual Vec2 _content_minimum_size() const { return {}; }

private:
  void _set_rect_raw(Rect2 rect);

  float _anchor[4] = {0, 0, 0, 0};
  float _offset[4] = {0, 0, 0, 0};
  Vec2 _size;
  Vec2 _custom_min;
  Vec2 _pivot;
  bool _clip = false;
  bool _expand = false;
  MouseFilter _mouse_filter = MouseFilter::STOP;
};

}  // namespace eng
